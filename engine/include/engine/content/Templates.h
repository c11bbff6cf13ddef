#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <string_view>

namespace engine
{

class SceneObject;
class Transform;

/// Instantiation of object templates (documents under the content folder's "Templates/") and deep
/// clones of live hierarchies.
///
/// Naming rule: the new root takes the name of its template's root object (of the original, for a
/// clone), unchanged. The new root is the last child of `parent` (the last root of the active scene when
/// parent is null). Without position and rotation the local pose of the template root is kept; with
/// them the world position and rotation are set. Creation callbacks run after every field is filled
/// (or at the end of an enclosing construction, such as a scene load).
class Templates
{
  public:
    /// Builds the template "Templates/HammerView" (a bare "HammerView" means the same); null (logged)
    /// when the document is missing or has no object.
    static SceneObject* Instantiate(std::string_view name, Transform* parent = nullptr,
                                    std::optional<Vector3> position = std::nullopt,
                                    std::optional<Quaternion> rotation = std::nullopt);
    /// Deep-clones a live object and its children through the registered fields: references to objects
    /// and components inside the cloned hierarchy point to their clones, references outside stay.
    /// Components of unregistered types are left out (logged).
    static SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr,
                                    std::optional<Vector3> position = std::nullopt,
                                    std::optional<Quaternion> rotation = std::nullopt);
    /// Forgets the parsed template documents (they are read again on next use).
    static void ClearCache();
};

} // namespace engine
