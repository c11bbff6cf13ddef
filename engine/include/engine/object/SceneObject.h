#pragma once

#include "engine/object/CastCache.h"
#include "engine/object/HideFlags.h"
#include "engine/object/Object.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine
{

class Component;
class Transform;
class Scene;

/// A node of a scene: a name, an own active flag, a layer, a transform, components in order and
/// children in sibling order. The scene owns its root objects; an object owns its components and
/// children.
class SceneObject : public Object
{
  public:
    ~SceneObject() override;

    /// Creates an active object as the last root of the active scene (or of `scene`).
    static SceneObject* Create(std::string_view name, Scene* scene = nullptr);
    /// Creates an active object as the last child of `parent` (a root of the active scene when null).
    static SceneObject* Create(std::string_view name, Transform* parent);

    /// The transform (never null).
    Transform* GetTransform() const { return m_transform; }
    /// The own active flag.
    bool ActiveSelf() const { return m_activeSelf; }
    /// True when this object and all its parents are active.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Sets the own active flag; enable/disable callbacks run for the objects whose state changes.
    void SetActive(bool active);
    /// Layer 0..31 (default 0).
    int Layer() const { return m_layer; }
    /// Sets the layer; values outside 0..31 are refused with an error line.
    void SetLayer(int layer);
    /// The scene holding this object's root.
    Scene* GetScene() const;
    /// The stored hide bits (None by default); nothing in the runtime acts on them.
    engine::HideFlags GetHideFlags() const { return m_hideFlags; }
    void SetHideFlags(engine::HideFlags flags) { m_hideFlags = flags; }

    /// Adds a component; its creation and enable callbacks run at once when the object is active.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T, typename... Args> T* AddComponent(Args&&... args)
    {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// Swaps the transform for another kind (a RectTransform), keeping the local pose and children.
    Transform* ReplaceTransform(std::unique_ptr<Transform> transform);

    /// The first component of type T on this object, or null. T may be a base class or an interface.
    template <typename T> T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (auto* t = CachedCast<T*>(c.get()); t && !IsDestroying(c.get()))
                return t;
        return nullptr;
    }
    /// All components of type T on this object, in order.
    template <typename T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = CachedCast<T*>(c.get()); t && !IsDestroying(c.get()))
                out.push_back(t);
        return out;
    }
    /// The first T on this object or its descendants, depth first in hierarchy order.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : m_children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    /// Every T on this object and its descendants, depth first in hierarchy order.
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The first T on this object or its parents, nearest first.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (includeInactive || o->m_activeInHierarchy)
                if (T* t = o->GetComponent<T>())
                    return t;
        return nullptr;
    }
    /// The components in order (the transform first).
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// Number of children.
    size_t ChildCount() const { return m_children.size(); }
    /// The child at a sibling index, or null.
    SceneObject* Child(size_t index) const
    {
        return index < m_children.size() ? m_children[index].get() : nullptr;
    }
    /// The parent object, or null for a root.
    SceneObject* Parent() const { return m_parent; }

    /// The first active object with this name in the loaded scenes; a "a/b" path names a descendant.
    static SceneObject* Find(std::string_view nameOrPath);
    /// The first component of type T in the loaded scenes (hierarchy order), or null.
    template <typename T> static T* FindObjectOfType(bool includeInactive = false)
    {
        T* found = nullptr;
        ForEachLoadedRoot(
            [&](SceneObject* root)
            {
                if (!found)
                    found = root->GetComponentInChildren<T>(includeInactive);
            });
        return found;
    }
    /// Every component of type T in the loaded scenes (hierarchy order).
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false)
    {
        std::vector<T*> out;
        ForEachLoadedRoot([&](SceneObject* root) { root->CollectInChildren<T>(out, includeInactive); });
        return out;
    }
    /// Keeps a root object (or the root of this object's hierarchy) across single-mode scene loads.
    static void KeepAcrossLoads(SceneObject* object);

    /// Calls `fn` for each root of each loaded scene, the kept-across-loads holder last.
    template <typename Fn> static void ForEachLoadedRoot(Fn&& fn)
    {
        std::vector<SceneObject*> roots;
        CollectLoadedRoots(roots);
        for (SceneObject* r : roots)
            if (engine::IsAlive(r))
                fn(r);
    }

    /// Defers creation and enable callbacks of objects built while a construction is open (content
    /// loading and cloning fill fields first); the outermost EndConstruction runs them in creation order.
    static void BeginConstruction();
    static void EndConstruction();

  protected:
    void DestroyNow() override;

  private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class Component;

    SceneObject() = default;
    static SceneObject* CreateDetached(std::string_view name);
    static bool IsDestroying(const Component* c);
    static void CollectLoadedRoots(std::vector<SceneObject*>& out);

    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !m_activeInHierarchy)
            return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (const auto& child : m_children)
            child->CollectInChildren<T>(out, includeInactive);
    }

    void UpdateActiveInHierarchy(bool parentActive);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void AttachTo(SceneObject* parent, Scene* scene, size_t index);
    std::vector<std::unique_ptr<SceneObject>>& OwnerList();

    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    Transform* m_transform = nullptr;
    SceneObject* m_parent = nullptr;
    Scene* m_scene = nullptr; // set on roots; children ask their root
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    int m_layer = 0;
    engine::HideFlags m_hideFlags = engine::HideFlags::None;
};

} // namespace engine
