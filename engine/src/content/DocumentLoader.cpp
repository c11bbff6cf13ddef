/*
 * Builds scene objects from a JSON document in two passes. The first creates objects, components
 * and children, records their document ids, and only queues component fields and template
 * overrides. FillPending then applies the queues, so a field can refer to an object that appears
 * later in the document. The queues hold pointers into the JSON, which must stay alive and
 * unchanged until then. Mistakes in the document are logged with the object's path, and in general
 * cost only the entry or field they are in.
 */
#include "DocumentLoader.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/object/Component.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

namespace engine::content
{
namespace
{
const char* const EntryKeys[] = {"id",    "name",       "active",   "layer",    "position", "rotation",
                                 "scale", "components", "children", "template", "overrides"};

bool IsEntryKey(const std::string& key)
{
    for (const char* k : EntryKeys)
        if (key == k)
            return true;
    return false;
}

// Writes out only when all three numbers are valid, so a failed read leaves it as it was. Numbers
// given as text are refused.
bool ReadVector3(const Json& json, Vector3& out)
{
    if (!json.is_array() || json.size() != 3)
        return false;
    for (const auto& n : json)
        if (!n.is_number())
            return false;
    out = Vector3(json[0].get<float>(), json[1].get<float>(), json[2].get<float>());
    return true;
}

// Returns the first match in component order. IsA also accepts derived types, so asking for a base
// type finds a component derived from it.
const Component* FindComponentOfType(const SceneObject& object, const TypeInfo& type)
{
    for (const auto& c : object.Components())
        if (const TypeInfo* t = TypeRegistry::TypeOf(*c); t && t->IsA(type))
            return c.get();
    return nullptr;
}

void LogNotes(const std::string& where, const ConvertNotes& notes)
{
    for (const std::string& w : notes.Warnings())
        Console::LogWarning(where + ": " + w);
}
} // namespace

DocumentLoader::DocumentLoader(std::string label, int depth) : m_label(std::move(label)), m_depth(depth)
{
    // The resolver captures this, so the loader must stay at the same address for as long as the
    // resolver is used.
    m_resolver = [this](std::string_view id, std::string_view component, Value& out, ConvertNotes& notes)
    { return Resolve(id, component, out, notes); };
}

void DocumentLoader::Warn(const std::string& where, const std::string& text) const
{
    Console::LogWarning(where + ": " + text);
}

// Returns only the top-level objects that were built; children are reached through them. A skipped
// entry leaves no null in the list.
std::vector<SceneObject*> DocumentLoader::Build(const Json& document, Scene* scene, Transform* parent)
{
    std::vector<SceneObject*> roots;
    if (!document.is_object())
    {
        Console::LogError(m_label + ": a document must be a JSON object with \"objects\"");
        return roots;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects")
            Warn(m_label, "unknown key '" + it.key() + "'; skipped");
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array())
    {
        Console::LogError(m_label + ": \"objects\" must be a list of objects");
        return roots;
    }
    for (const Json& entry : *objects)
        if (SceneObject* o = BuildEntry(entry, scene, parent, ""))
            roots.push_back(o);
    // Must come after the whole loop: only then does m_ids hold the ids of all entries.
    FillPending();
    return roots;
}

// Builds a single entry without the surrounding "objects" list. The result is null when the entry
// was skipped.
SceneObject* DocumentLoader::BuildOne(const Json& entry, Scene* scene, Transform* parent)
{
    SceneObject* root = BuildEntry(entry, scene, parent, "");
    FillPending();
    return root;
}

void DocumentLoader::FillPending()
{
    // Targets were stored by instance id rather than by pointer, so one that no longer exists is
    // passed over.
    for (const PendingFields& p : m_fields)
        if (Object* target = Object::FindById(p.targetId))
            ApplyFields(*target, *p.type, *p.fields, p.where, &m_resolver);
    for (const PendingOverrides& p : m_overrides)
        ApplyOverrides(p);
    // The entries point into the caller's JSON, so none may stay behind for a later build.
    m_fields.clear();
    m_overrides.clear();
}

// Creates one object and, through recursion, its children. Returns null only when no object was
// made; bad optional keys are warned about and the object is kept. parentPath serves the messages
// alone and is empty for top-level entries.
SceneObject* DocumentLoader::BuildEntry(const Json& entry, Scene* scene, Transform* parent,
                                        const std::string& parentPath)
{
    if (!entry.is_object())
    {
        Warn(m_label + ": " + (parentPath.empty() ? "objects" : parentPath),
             "an object entry must be a JSON object, got " + JsonSnippet(entry) + "; skipped");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = entry.find("name"); it != entry.end())
    {
        if (it->is_string())
            name = it->get<std::string>();
        else
            Warn(m_label + ": " + parentPath, "\"name\" must be a text, got " + JsonSnippet(*it));
    }
    // A "Handle" inside a "Door" is reported as "Door/Handle".
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string where = m_label + ": " + path;

    SceneObject* object = nullptr;
    const bool isInstance = entry.contains("template");
    if (isInstance)
    {
        const Json& templateName = entry["template"];
        if (!templateName.is_string())
        {
            Warn(where,
                 "\"template\" must be a template name, got " + JsonSnippet(templateName) + "; skipped");
            return nullptr;
        }
        // Without this limit a template that contains itself would recurse without end. A loader
        // already at MaxDepth can still build plain objects, but no further instances.
        if (m_depth + 1 > MaxDepth)
        {
            Console::LogError(where + ": templates nest deeper than " + std::to_string(MaxDepth) +
                              " (a template containing itself?); '" + templateName.get<std::string>() +
                              "' skipped");
            return nullptr;
        }
        object = BuildTemplateInstance(templateName.get<std::string>(), scene, parent, m_depth + 1, where);
        if (!object)
            return nullptr;
        // Without the check, an unnamed instance would lose the template's own name to the default
        // "GameObject".
        if (entry.contains("name"))
            object->SetName(name);
        for (const char* key : {"components", "children"})
            if (entry.contains(key))
                Warn(where, std::string("\"") + key + "\" is not allowed on a template instance; skipped");
        if (auto it = entry.find("overrides"); it != entry.end())
        {
            // Queued rather than applied, since a value may refer to an id that has not been read
            // yet.
            if (it->is_object())
                m_overrides.push_back({object->InstanceId(), &*it, where});
            else
                Warn(where,
                     "\"overrides\" must be an object of \"Type.field\": value, got " + JsonSnippet(*it));
        }
    }
    else
    {
        // A parent takes precedence over the scene, which is why children can be built with a null
        // scene.
        object = parent ? SceneObject::Create(name, parent) : SceneObject::Create(name, scene);
        if (entry.contains("overrides"))
            Warn(where, "\"overrides\" needs a \"template\"; skipped");
    }

    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!IsEntryKey(it.key()))
            Warn(where, "unknown key '" + it.key() + "'; skipped");

    if (auto it = entry.find("id"); it != entry.end())
    {
        if (!it->is_string())
            Warn(where, "\"id\" must be a text, got " + JsonSnippet(*it));
        else if (!m_ids.emplace(it->get<std::string>(), object->InstanceId()).second)
            Warn(where,
                 "the id '" + it->get<std::string>() + "' is used twice in this document; the first wins");
    }
    // Done for instances too: keys present here replace the template root's state, and absent keys
    // leave it alone.
    ApplyEntryState(*object, entry, where);
    // An instance gets its components and children from the template; any listed in the entry were
    // warned about above.
    if (isInstance)
        return object;

    if (auto it = entry.find("components"); it != entry.end())
        AddComponents(*object, *it, where);
    if (auto it = entry.find("children"); it != entry.end())
    {
        if (!it->is_array())
            Warn(where, "\"children\" must be a list of objects");
        else
            for (const Json& child : *it)
                BuildEntry(child, nullptr, object->GetTransform(), path);
    }
    return object;
}

// Each key is optional and handled on its own, so a bad "position" does not stop "rotation" or
// "scale" from being applied.
void DocumentLoader::ApplyEntryState(SceneObject& object, const Json& entry, const std::string& where)
{
    if (auto it = entry.find("active"); it != entry.end())
    {
        if (it->is_boolean())
            object.SetActive(it->get<bool>());
        else
            Warn(where, "\"active\" must be true or false, got " + JsonSnippet(*it));
    }
    if (auto it = entry.find("layer"); it != entry.end())
    {
        // The kind is tested before the value is read, so 3.5 and "3" are refused instead of being
        // converted.
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31)
            object.SetLayer(it->get<int>());
        else
            Warn(where, "\"layer\" must be a whole number from 0 to 31, got " + JsonSnippet(*it));
    }
    Transform* t = object.GetTransform();
    // Shared by the three reads below; it is used only after a successful read, so no value leaks
    // from one key to the next.
    Vector3 v;
    if (auto it = entry.find("position"); it != entry.end())
    {
        if (ReadVector3(*it, v))
            t->SetLocalPosition(v);
        else
            Warn(where, "\"position\" must be [x, y, z], got " + JsonSnippet(*it));
    }
    if (auto it = entry.find("rotation"); it != entry.end())
    {
        if (ReadVector3(*it, v))
            t->SetLocalEulerAngles(v);
        else
            Warn(where, "\"rotation\" must be Euler degrees [x, y, z], got " + JsonSnippet(*it));
    }
    if (auto it = entry.find("scale"); it != entry.end())
    {
        if (ReadVector3(*it, v))
            t->SetLocalScale(v);
        else
            Warn(where, "\"scale\" must be [x, y, z], got " + JsonSnippet(*it));
    }
}

// Adds the listed components in order and queues their fields. An entry without a usable type is
// skipped, and the ones after it are still added.
void DocumentLoader::AddComponents(SceneObject& object, const Json& list, const std::string& where)
{
    if (!list.is_array())
    {
        Warn(where, "\"components\" must be a list");
        return;
    }
    for (const Json& entry : list)
    {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        {
            Warn(where, "a component entry needs a \"type\" name, got " + JsonSnippet(entry) + "; skipped");
            continue;
        }
        const std::string typeName = entry["type"].get<std::string>();
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                Warn(where, typeName + ": unknown key '" + it.key() + "'; skipped");
        const TypeInfo* type = TypeRegistry::FindType(typeName);
        if (!type)
        {
            Warn(where, "unknown component type '" + typeName + "'; skipped");
            continue;
        }
        const TypeInfo* transformType = TypeRegistry::TypeOf<Transform>();
        Component* component = nullptr;
        // The object already has a transform, so a plain Transform entry configures that one
        // instead of creating a second.
        if (transformType && type == transformType)
        {
            component = object.GetTransform();
        }
        else
        {
            std::unique_ptr<Object> created = type->CreateObject();
            // Checked while created still owns the object, so a type that is not a component is
            // destroyed on the way out.
            if (!created || !dynamic_cast<Component*>(created.get()))
            {
                Warn(where, "'" + typeName + "' is not a component type that can be created; skipped");
                continue;
            }
            // Ownership is loose only between here and the next unique_ptr, so nothing that can
            // throw or return belongs in between.
            auto* raw = static_cast<Component*>(created.release());
            if (auto* transform = dynamic_cast<Transform*>(raw))
            {
                // A type derived from Transform takes the place of the object's current transform
                // instead of being added beside it.
                component = object.ReplaceTransform(std::unique_ptr<Transform>(transform));
            }
            else
            {
                std::unique_ptr<Component> owned(raw);
                // Disabled before it is attached, so the object does not receive it in an enabled
                // state first.
                if (auto it = entry.find("enabled");
                    it != entry.end() && it->is_boolean() && !it->get<bool>())
                    owned->SetEnabled(false);
                component = object.AddComponent(std::move(owned));
            }
        }
        // Valid booleans were dealt with before attaching; this only reports values of another
        // kind.
        if (auto it = entry.find("enabled"); it != entry.end() && !it->is_boolean())
            Warn(where, typeName + ": \"enabled\" must be true or false, got " + JsonSnippet(*it));
        if (auto it = entry.find("fields"); it != entry.end())
        {
            // Keeps the component's id and a pointer to its JSON fields, which FillPending brings
            // together once all objects exist.
            if (it->is_object())
                m_fields.push_back({component->InstanceId(), type, &*it, where});
            else
                Warn(where, typeName + ": \"fields\" must be an object, got " + JsonSnippet(*it));
        }
    }
}

// Sets the members named in fields on target. Each is handled alone, so one that is unknown or has
// a bad value keeps its default and the rest are still set.
void DocumentLoader::ApplyFields(Object& target, const TypeInfo& type, const Json& fields,
                                 const std::string& where, const RefResolver* resolver)
{
    for (auto it = fields.begin(); it != fields.end(); ++it)
    {
        // Fresh notes for each field give its warnings their own path, such as
        // "AudioSource.volume".
        ConvertNotes notes;
        notes.Push(type.Name());
        notes.Push(it.key());
        // Engine components expose their settings as properties; game types as fields.
        const MemberInfo* field = type.FindField(it.key());
        if (!field)
            field = type.FindProperty(it.key());
        if (!field || field->IsStatic())
        {
            notes.Warn("unknown field; skipped");
            LogNotes(where, notes);
            continue;
        }
        Value value;
        if (!JsonToValue(it.value(), resolver, value, notes))
        {
            notes.Warn("keeping the default");
            LogNotes(where, notes);
            continue;
        }
        // The member may be declared by a base type, so target is first converted to a pointer of
        // that declaring type.
        if (field->Set(field->DeclaringType().FromObject(&target), value, notes) != AccessResult::Ok)
            notes.Warn("expected " + field->Type().Name() + ", got " + Value::KindName(value.GetKind()) +
                       " " + JsonSnippet(it.value()) + "; keeping the default");
        // Also runs after success, as a conversion can leave warnings without failing.
        LogNotes(where, notes);
    }
}

// Applies "Type.field" values to the components on the root of a template instance. Components on
// the root's children are not searched.
void DocumentLoader::ApplyOverrides(const PendingOverrides& pending)
{
    auto* root = dynamic_cast<SceneObject*>(Object::FindById(pending.rootId));
    if (!root)
        return;
    for (auto it = pending.overrides->begin(); it != pending.overrides->end(); ++it)
    {
        const std::string& key = it.key();
        const size_t dot = key.find('.');
        // Both sides of the dot must have text, so "volume", ".volume" and "AudioSource." are
        // refused. The split is at the first dot, so "A.b.c" means member "b.c" of A.
        if (dot == std::string::npos || dot == 0 || dot + 1 == key.size())
        {
            Warn(pending.where, "override '" + key + "' must be \"ComponentType.field\"; skipped");
            continue;
        }
        const std::string typeName = key.substr(0, dot);
        const std::string member = key.substr(dot + 1);
        const TypeInfo* type = TypeRegistry::FindType(typeName);
        const Component* target = type ? FindComponentOfType(*root, *type) : nullptr;
        if (!target)
        {
            Warn(pending.where,
                 "override '" + key + "': the template root has no " + typeName + " component; skipped");
            continue;
        }
        ConvertNotes notes;
        notes.Push("override " + key);
        Value value;
        if (!JsonToValue(it.value(), &m_resolver, value, notes))
        {
            notes.Warn("keeping the template's value");
            LogNotes(pending.where, notes);
            continue;
        }
        // The const comes only from the lookup helper's signature; root itself was reached as a
        // mutable object, so the cast is valid.
        switch (TypeRegistry::SetMember(*const_cast<Component*>(target), member, value, notes))
        {
        case AccessResult::Ok:
            break;
        case AccessResult::NotFound:
            notes.Warn("unknown member of " + typeName + "; skipped");
            break;
        case AccessResult::ReadOnly:
            notes.Warn("read-only member; skipped");
            break;
        case AccessResult::WrongType:
            notes.Warn("wrong type " + JsonSnippet(it.value()) + "; keeping the template's value");
            break;
        }
        LogNotes(pending.where, notes);
    }
}

// Turns a document id into a reference to its object, or to a component on it when a type is
// named. It reads m_ids as filled so far, which is why fields wait until the first pass is over.
// On failure it leaves a note and does not touch out.
bool DocumentLoader::Resolve(std::string_view id, std::string_view component, Value& out,
                             ConvertNotes& notes) const
{
    auto it = m_ids.find(id);
    // An id whose object can no longer be found gives the same warning as one that was not in the
    // document.
    auto* object = it == m_ids.end() ? nullptr : dynamic_cast<SceneObject*>(Object::FindById(it->second));
    if (!object)
    {
        notes.Warn("no object with id '" + std::string(id) + "' in this document");
        return false;
    }
    if (component.empty())
    {
        out = Value::Reference(object->InstanceId());
        return true;
    }
    const TypeInfo* type = TypeRegistry::FindType(component);
    if (!type)
    {
        notes.Warn("unknown component type '" + std::string(component) + "'");
        return false;
    }
    const Component* c = FindComponentOfType(*object, *type);
    if (!c)
    {
        notes.Warn("object '" + std::string(id) + "' has no " + std::string(component) + " component");
        return false;
    }
    // The reference carries the component's own instance id, not that of its object.
    out = Value::Reference(c->InstanceId());
    return true;
}

} // namespace engine::content
