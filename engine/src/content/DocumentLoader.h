#pragma once

#include "JsonValue.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine
{
class Object;
class Scene;
class SceneObject;
class Transform;
class TypeInfo;
} // namespace engine

namespace engine::content
{

/// Builds the objects of one scene or template document. Pass one creates the hierarchy (objects,
/// components, template instances) and notes every document id; pass two fills fields and overrides, so
/// references may point forward. Warnings name the document and the object path. The document must
/// outlive the loader. Callers open a construction (SceneObject::BeginConstruction) around it.
class DocumentLoader
{
  public:
    /// `label` names the document in warnings ("Scenes/MainScene.json"); `depth` counts enclosing
    /// template instances (guards against templates that contain themselves).
    DocumentLoader(std::string label, int depth);

    /// Builds every entry of the document's "objects" as roots of `scene` or children of `parent`.
    std::vector<SceneObject*> Build(const Json& document, Scene* scene, Transform* parent);

    /// Builds one object entry (a template's root) and fills it.
    SceneObject* BuildOne(const Json& entry, Scene* scene, Transform* parent);

    /// Writes a "fields" object into an object of a registered type; warnings start with `where`.
    static void ApplyFields(Object& target, const TypeInfo& type, const Json& fields,
                            const std::string& where, const RefResolver* resolver);

    /// Deepest template nesting accepted.
    static constexpr int MaxDepth = 16;

  private:
    struct PendingFields
    {
        uint64_t targetId;
        const TypeInfo* type;
        const Json* fields;
        std::string where;
    };
    struct PendingOverrides
    {
        uint64_t rootId;
        const Json* overrides;
        std::string where;
    };

    SceneObject* BuildEntry(const Json& entry, Scene* scene, Transform* parent,
                            const std::string& parentPath);
    void AddComponents(SceneObject& object, const Json& list, const std::string& where);
    void ApplyEntryState(SceneObject& object, const Json& entry, const std::string& where);
    void ApplyOverrides(const PendingOverrides& pending);
    void FillPending();
    bool Resolve(std::string_view id, std::string_view component, Value& out, ConvertNotes& notes) const;
    void Warn(const std::string& where, const std::string& text) const;

    std::string m_label;
    int m_depth;
    std::map<std::string, uint64_t, std::less<>> m_ids;
    std::vector<PendingFields> m_fields;
    std::vector<PendingOverrides> m_overrides;
    RefResolver m_resolver;
};

/// Builds an instance of a template document (internal to content loading); null (logged) on failure.
SceneObject* BuildTemplateInstance(std::string_view name, Scene* scene, Transform* parent, int depth,
                                   const std::string& requestedBy);

} // namespace engine::content
