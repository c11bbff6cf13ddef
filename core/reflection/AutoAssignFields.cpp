/*
 * Fills tagged object references on a target component by searching the scene for a component of
 * each member's type. OnCreate starts Assign, which collects the tagged members from the type
 * registry and passes them to AssignMember. That reads the tag again, picks one of three searches
 * by scope and writes the result through the registry. Each search returns its first match, so the
 * order of components and children decides which one wins.
 */
#include "core/reflection/AutoAssignFields.h"

#include "core/reflection/AutoAssignAttribute.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/SceneObject.h"

#include <functional>

namespace
{
using engine::SceneObject;
using engine::TypeInfo;

// Components already marked for destruction are passed over, so a member is not bound to something
// about to vanish.
engine::Component* FirstOn(const SceneObject& object, const TypeInfo& type)
{
    for (const auto& c : object.Components())
        if (!c->IsDestroyRequested() && type.IsInstance(*c))
            return c.get();
    return nullptr;
}

// Inactive objects are searched too, as the children scope asks.
engine::Component* FirstInChildren(const SceneObject& object, const TypeInfo& type)
{
    // Depth first, starting with the object itself: a match deep under the first child wins over
    // one directly on the second child.
    if (engine::Component* c = FirstOn(object, type))
        return c;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (engine::Component* c = FirstInChildren(*object.Child(i), type))
            return c;
    return nullptr;
}

engine::Component* FirstInParents(const SceneObject& object, const TypeInfo& type)
{
    // Starts at the object itself. An inactive object is skipped, but the climb goes on to its
    // parent.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o->ActiveInHierarchy())
            if (engine::Component* c = FirstOn(*o, type))
                return c;
    return nullptr;
}

engine::Component* FirstActiveInScenes(const TypeInfo& type)
{
    engine::Component* found = nullptr;
    // A std::function rather than a plain lambda, because the visitor has to call itself by name.
    std::function<void(const SceneObject&)> visit = [&](const SceneObject& o)
    {
        // An inactive object ends its whole branch, as nothing below it can be active in the
        // hierarchy.
        if (found || !o.ActiveInHierarchy())
            return;
        found = FirstOn(o, type);
        for (size_t i = 0; i < o.ChildCount() && !found; ++i)
            visit(*o.Child(i));
    };
    // The loop over the roots is not cut short; once something is found, the remaining visits
    // return at once.
    SceneObject::ForEachLoadedRoot([&](SceneObject* root) { visit(*root); });
    return found;
}

bool HoldsLiveObject(const engine::MemberInfo& member, const void* self)
{
    engine::Value current;
    // A member that cannot be read counts as empty and will be filled.
    if (!member.Get(self, current))
        return false;
    const auto* ref = current.Get<engine::Value::ObjectRef>();
    // The id is checked for life as well, so a reference to a destroyed object counts as empty.
    return ref && engine::Object::IsAlive(ref->id);
}
} // namespace

void AutoAssignFields::RegisterFields(engine::TypeBuilder<AutoAssignFields>& t)
{
    t.Field("component", &AutoAssignFields::component);
}

void AutoAssignFields::OnCreate()
{
    Assign();
}

void AutoAssignFields::Assign()
{
    if (!component)
        return;
    const TypeInfo* type = engine::TypeRegistry::TypeOf(*component);
    if (!type)
        return;
    const std::vector<const engine::MemberInfo*> members = type->Members();
    // Two passes put all fields before the properties, so a property setter can rely on fields
    // filled earlier.
    for (const engine::MemberInfo* m : members)
        if (m->Kind() == engine::MemberKind::Field && AutoAssignAttribute::Of(*m))
            AssignMember(*m);
    for (const engine::MemberInfo* m : members)
        if (m->Kind() == engine::MemberKind::Property && AutoAssignAttribute::Of(*m))
            AssignMember(*m);
}

void AutoAssignFields::AssignMember(const engine::MemberInfo& member)
{
    // Dereferenced without a check because Assign passes on tagged members only; a new caller must
    // test for the tag first.
    const AutoAssignAttribute attribute = *AutoAssignAttribute::Of(member);
    const TypeInfo* wanted = member.Type().Type();
    // Members that are not object references, such as numbers or texts, are left untouched even
    // when tagged.
    if (member.Type().kind != engine::ValueKind::ObjectRef || !wanted)
        return;
    engine::Component* owner = component.Get();
    // A static member has no instance. Otherwise the owner is converted to the declaring type,
    // which may be a base class of the component's own type.
    void* self = member.IsStatic() ? nullptr : member.DeclaringType().FromObject(owner);
    if (attribute.ignoreNonNull && HoldsLiveObject(member, self))
        return;
    const SceneObject& object = *owner->GetSceneObject();
    engine::Component* found = nullptr;
    switch (attribute.scope)
    {
    case AutoAssignAttribute::Scope::Children:
        found = FirstInChildren(object, *wanted);
        break;
    case AutoAssignAttribute::Scope::Parent:
        found = FirstInParents(object, *wanted);
        break;
    case AutoAssignAttribute::Scope::Global:
        found = FirstActiveInScenes(*wanted);
        break;
    }
    // Written even when nothing was found: the member then reads as none.
    engine::ConvertNotes notes;
    // The reference is stored by instance id, not as a raw pointer.
    member.Set(self, found ? engine::Value::Reference(found->InstanceId()) : engine::Value(), notes);
}
