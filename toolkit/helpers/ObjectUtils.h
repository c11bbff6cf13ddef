#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
class Rigidbody;
class Transform;
} // namespace engine

namespace TamselExtra
{

/// Lookups over the active scene, combined bounds of an object's renderers or colliders, laying objects
/// out in rows and copying a rigid body's settings. Main thread only.
class ObjectUtils
{
  public:
    /// For each root object of the active scene in order, its first T on it or its descendants
    /// (inactive ones included); the first alive one, or null.
    template <typename T> static T* GetSceneObjectOfType()
    {
        for (engine::SceneObject* root : ActiveSceneRoots())
            if (T* found = root->GetComponentInChildren<T>(true); engine::IsAlive(found))
                return found;
        return nullptr;
    }
    /// Every T under the root objects of the active scene, inactive ones included, root by root.
    template <typename T> static std::vector<T*> GetSceneObjectsOfType()
    {
        std::vector<T*> out;
        for (engine::SceneObject* root : ActiveSceneRoots())
            for (T* t : root->GetComponentsInChildren<T>(true))
                out.push_back(t);
        return out;
    }
    /// (object, "scene") for every active T in the loaded scenes when `scene`; the runtime has no assets
    /// of component types, so `assets` adds nothing.
    template <typename T>
    static std::vector<std::pair<T*, std::string>> GetObjectsOfType(bool scene = true, bool assets = true)
    {
        (void)assets;
        std::vector<std::pair<T*, std::string>> out;
        if (scene)
            for (T* t : engine::SceneObject::FindObjectsOfType<T>(false))
                out.emplace_back(t, "scene");
        return out;
    }

    /// A copy of the template under the parent (`worldPositionStays` only matters to an editor).
    static engine::SceneObject* Instantiate(const engine::SceneObject& original, engine::Transform* parent,
                                            bool worldPositionStays = true);

    /// Measures one component's world box.
    using BoundsGetter = std::function<engine::Bounds(engine::Component*)>;

    /// The union of the world boxes of every T on go and its descendants (see the measuring rules in the
    /// source); the zero box when there are none.
    template <typename T>
    static engine::Bounds GetBounds(engine::SceneObject* go, bool includeInactive = true,
                                    const BoundsGetter& getBounds = nullptr)
    {
        if (!engine::IsAlive(go))
            return engine::Bounds();
        std::vector<engine::Component*> found;
        for (T* t : go->GetComponentsInChildren<T>(includeInactive))
            found.push_back(t);
        return UnionOf(found, includeInactive, getBounds);
    }
    /// The union of GetBounds of each alive object.
    template <typename T>
    static engine::Bounds GetBounds(bool includeInactive, const BoundsGetter& getBounds,
                                    std::initializer_list<engine::SceneObject*> gos)
    {
        std::vector<engine::Bounds> boxes;
        for (engine::SceneObject* go : gos)
            if (engine::IsAlive(go))
                boxes.push_back(GetBounds<T>(go, includeInactive, getBounds));
        return Union(boxes);
    }
    /// GetBounds over renderers.
    static engine::Bounds GetRendererBounds(engine::SceneObject* go, bool includeInactive = true);
    /// GetBounds over 3D colliders.
    static engine::Bounds GetColliderBounds(engine::SceneObject* go, bool includeInactive = true);
    /// GetBounds over 2D colliders.
    static engine::Bounds GetCollider2DBounds(engine::SceneObject* go, bool includeInactive = true);

    /// Lays the items out in rows on the x-y plane (rows grow upward) and centres the whole on parent.
    static void DistributeObjects(const std::vector<engine::Component*>& list, engine::Transform* parent,
                                  engine::Vector2 spacing, float minRowX = 0.f);
    /// Copies mass, drag, angular drag, constraints, frozen rotation, gravity, kinematic state and
    /// collision detection mode.
    static void CopyRigidbody(const engine::Rigidbody* from, engine::Rigidbody* to);

  private:
    static std::vector<engine::SceneObject*> ActiveSceneRoots();
    static engine::Bounds UnionOf(const std::vector<engine::Component*>& found, bool includeInactive,
                                  const BoundsGetter& getBounds);
    static engine::Bounds Union(const std::vector<engine::Bounds>& boxes);
};

} // namespace TamselExtra
