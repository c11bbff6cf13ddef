#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <string>
#include <utility>

namespace engine
{

class SceneObject;
class Transform;

/// A reference by name to an object template ("Templates/HammerView"), set in content as
/// `{ "template": "Templates/HammerView" }`. Instantiating it builds a new object hierarchy.
class TemplateRef
{
  public:
    /// No template.
    TemplateRef() = default;
    /// The template with this name (path under the content folder without extension).
    explicit TemplateRef(std::string name) : m_name(std::move(name)) {}

    /// The template's name; empty when none is set.
    const std::string& Name() const { return m_name; }
    /// True when a name is set.
    explicit operator bool() const { return !m_name.empty(); }

    /// Builds the template as the last child of `parent` (a root of the active scene when null);
    /// null (logged) when no template is set or it cannot be read. See Templates::Instantiate.
    SceneObject* Instantiate(Transform* parent = nullptr, std::optional<Vector3> position = std::nullopt,
                             std::optional<Quaternion> rotation = std::nullopt) const;
    /// Instantiate, then the first T on the new root; null when the root has none (the object stays).
    template <typename T>
    T* InstantiateAs(Transform* parent = nullptr, std::optional<Vector3> position = std::nullopt,
                     std::optional<Quaternion> rotation = std::nullopt) const;

    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

  private:
    std::string m_name;
};

} // namespace engine

#include "engine/object/SceneObject.h"

template <typename T>
T* engine::TemplateRef::InstantiateAs(Transform* parent, std::optional<Vector3> position,
                                      std::optional<Quaternion> rotation) const
{
    SceneObject* root = Instantiate(parent, position, rotation);
    return root ? root->GetComponent<T>() : nullptr;
}
