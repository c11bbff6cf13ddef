/*
 * Builds scene objects from a named template document or by cloning a live object. The first route
 * reads JSON through a shared cache and hands the first root object to a DocumentLoader. The
 * second creates the whole tree first, collecting old-to-new ids and component pairs, and then
 * copies the fields with references remapped into the new tree. Both run between BeginConstruction
 * and EndConstruction and place the root as the last step before the end.
 */
#include "engine/content/Templates.h"

#include "DocumentLoader.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine
{
namespace
{
// Documents are shared and const, so one parsed file can serve many instances.
std::map<std::string, std::shared_ptr<const content::Json>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const content::Json>, std::less<>> cache;
    return cache;
}

std::shared_ptr<const content::Json> LoadTemplateDocument(const std::string& name, std::string& error)
{
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    auto doc = std::make_shared<content::Json>();
    // A failed read is not cached, so a template file that appears later is found on the next try.
    if (!content::ReadJsonFile(Content::PathOf(name + ".json"), *doc, error))
        return nullptr;
    cache.emplace(name, doc);
    return doc;
}

// Overrides only the values that were given; without them the root keeps what the document or the
// original set. The root is null when building failed.
void PlaceRoot(SceneObject* root, std::optional<Vector3> position, std::optional<Quaternion> rotation)
{
    if (!root)
        return;
    if (position)
        root->GetTransform()->SetPosition(*position);
    if (rotation)
        root->GetTransform()->SetRotation(*rotation);
}

using IdMap = std::unordered_map<uint64_t, uint64_t>;

// Remembers which clone belongs to which source component, so fields can be copied after the tree
// is complete.
struct ClonePair
{
    const Component* source;
    Component* clone;
    const TypeInfo* type;
};

// Goes depth first and adds to ids and pairs at every level, so the caller ends up with one table
// for the whole tree.
SceneObject* CloneTree(const SceneObject& source, Transform* parent, IdMap& ids,
                       std::vector<ClonePair>& pairs)
{
    SceneObject* clone = SceneObject::Create(source.Name(), parent);
    clone->SetActive(source.ActiveSelf());
    clone->SetLayer(source.Layer());
    const Transform* from = source.GetTransform();
    Transform* to = clone->GetTransform();
    // Objects and components both get entries, so a reference to either kind can be remapped.
    ids.emplace(source.InstanceId(), clone->InstanceId());
    for (const auto& owned : source.Components())
    {
        const Component* c = owned.get();
        const TypeInfo* type = TypeRegistry::TypeOf(*c);
        if (c == from)
        {
            // A source with a different registered transform type gets the same type in the clone.
            // The swap comes before the values are set and children are attached, so both go to
            // the final transform.
            if (type && type != TypeRegistry::TypeOf<Transform>())
                if (std::unique_ptr<Object> t = type->CreateObject(); t && dynamic_cast<Transform*>(t.get()))
                    to = clone->ReplaceTransform(
                        std::unique_ptr<Transform>(static_cast<Transform*>(t.release())));
            // Local values are copied, so the clone keeps its offset from whichever parent it was
            // given.
            to->SetLocalPosition(from->LocalPosition());
            to->SetLocalRotation(from->LocalRotation());
            to->SetLocalScale(from->LocalScale());
            ids.emplace(c->InstanceId(), to->InstanceId());
            if (type)
                pairs.push_back({c, to, type});
            continue;
        }
        // Gets no id entry either, so a reference to this component is left unchanged by Remap.
        if (c->IsDestroyRequested())
            continue;
        // Only the exact registered type: a registered ancestor would make a different component.
        const bool exact = type && type->CppType() == std::type_index(typeid(*c));
        std::unique_ptr<Object> created = exact ? type->CreateObject() : nullptr;
        if (!created || !dynamic_cast<Component*>(created.get()))
        {
            Console::LogWarning("Clone of '" + source.Name() + "': a component of type " +
                                (exact ? type->Name() : std::string(typeid(*c).name())) +
                                " is not registered or can't be created by name; left out");
            continue;
        }
        std::unique_ptr<Component> component(static_cast<Component*>(created.release()));
        component->SetEnabled(c->Enabled());
        Component* added = clone->AddComponent(std::move(component));
        ids.emplace(c->InstanceId(), added->InstanceId());
        pairs.push_back({c, added, type});
    }
    for (size_t i = 0; i < source.ChildCount(); ++i)
        CloneTree(*source.Child(i), to, ids, pairs);
    return clone;
}

// Rewrites references in place, going down through lists and records. Ids that are not in the map
// stay, so links out of the tree keep their target: with 11 cloned as 51, a list of references to
// 11 and 99 becomes 51 and 99.
void Remap(Value& value, const IdMap& ids)
{
    if (auto* ref = value.Get<Value::ObjectRef>())
    {
        if (auto it = ids.find(ref->id); it != ids.end())
            ref->id = it->second;
    }
    else if (auto* list = value.Get<Value::List>())
    {
        for (Value& v : *list)
            Remap(v, ids);
    }
    else if (auto* record = value.Get<Value::Record>())
    {
        for (auto& [name, v] : *record)
            Remap(v, ids);
    }
}
} // namespace

namespace content
{
SceneObject* BuildTemplateInstance(std::string_view name, Scene* scene, Transform* parent, int depth,
                                   const std::string& requestedBy)
{
    const std::string normalized = NormalizeTemplateName(name);
    std::string error;
    // This shared pointer keeps the document alive while it is built from, even if ClearCache runs
    // in the meantime.
    std::shared_ptr<const Json> doc = LoadTemplateDocument(normalized, error);
    if (!doc)
    {
        Console::LogError(requestedBy + ": template '" + normalized + "' not found (" + error + ")");
        return nullptr;
    }
    const std::string label = normalized + ".json";
    // The search is made only on an object; anything else gets the end iterator and fails the test
    // below.
    auto objects = doc->is_object() ? doc->find("objects") : doc->end();
    if (!doc->is_object() || objects == doc->end() || !objects->is_array() || objects->empty())
    {
        Console::LogError(requestedBy + ": template '" + normalized + "' has no object in \"objects\"");
        return nullptr;
    }
    if (objects->size() > 1)
        Console::LogWarning(label + ": a template has one root object; the others are ignored");
    DocumentLoader loader(label, depth);
    return loader.BuildOne(objects->front(), scene, parent);
}
} // namespace content

SceneObject* Templates::Instantiate(std::string_view name, Transform* parent, std::optional<Vector3> position,
                                    std::optional<Quaternion> rotation)
{
    // The calls must stay paired: a failed build gives a null root, which PlaceRoot ignores, and
    // still reaches EndConstruction.
    SceneObject::BeginConstruction();
    SceneObject* root = content::BuildTemplateInstance(name, nullptr, parent, 0, "Instantiate");
    PlaceRoot(root, position, rotation);
    SceneObject::EndConstruction();
    return root;
}

SceneObject* Templates::Instantiate(const SceneObject& original, Transform* parent,
                                    std::optional<Vector3> position, std::optional<Quaternion> rotation)
{
    // Tested before BeginConstruction, so this early return leaves no construction open.
    if (!engine::IsAlive(&original))
    {
        Console::LogError("Instantiate: the original object is destroyed");
        return nullptr;
    }
    SceneObject::BeginConstruction();
    IdMap ids;
    std::vector<ClonePair> pairs;
    SceneObject* root = CloneTree(original, parent, ids, pairs);
    // Fields after the whole tree exists, so references inside it can point to the clones.
    for (const ClonePair& p : pairs)
    {
        for (const MemberInfo* field : p.type->Fields())
        {
            // Static fields belong to the type and not to the instance, so there is nothing to
            // copy for the clone.
            if (field->IsStatic() || !field->CanWrite())
                continue;
            Value value;
            // A field may be declared by a base type, so the object is first converted to the
            // pointer that type's accessors expect. The const_cast serves only this read.
            field->Get(field->DeclaringType().FromObject(const_cast<Component*>(p.source)), value);
            Remap(value, ids);
            ConvertNotes notes;
            if (field->Set(field->DeclaringType().FromObject(p.clone), value, notes) != AccessResult::Ok)
                Console::LogWarning("Clone of '" + original.Name() + "': " + p.type->Name() + "." +
                                    field->Name() + " could not be copied");
        }
    }
    // Comes after the field copy because the root's transform can be among the pairs, and its
    // copied fields could overwrite a position set earlier.
    PlaceRoot(root, position, rotation);
    SceneObject::EndConstruction();
    return root;
}

// Later instances read their files again; objects already built are not affected.
void Templates::ClearCache()
{
    Cache().clear();
}

} // namespace engine
