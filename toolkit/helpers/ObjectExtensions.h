#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Routine.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{
class BoxCollider2D;
class Camera;
class RectTransform;
class Sprite;
class SpriteRenderer;
class Texture2D;
} // namespace engine

namespace TamselExtra
{

/// Extension operations over the runtime's scene objects: component lookups in a direction with
/// optional caching, hierarchy helpers, interface rectangles, sprites, 2D boxes, cameras, and two
/// routine starters. Stateless; main thread only. A destroyed object counts as missing throughout.
class ObjectExtensions
{
  public:
    /// Where a lookup searches: the asking component's own object, it and its descendants, or it and
    /// its ancestors.
    enum class GetDir
    {
        Self = 0,
        Child = 1,
        Parent = 2
    };

    ObjectExtensions() = delete;

    // --- Component lookups (o is the asking component) ---

    /// The first active T anywhere in the loaded scenes.
    template <typename T> static void AutoFind(const engine::Component* o, T*& target)
    {
        (void)o;
        target = engine::SceneObject::FindObjectOfType<T>(false);
    }
    /// Every active T in the loaded scenes.
    template <typename T> static void AutoFind(const engine::Component* o, std::vector<T*>& targets)
    {
        (void)o;
        targets = engine::SceneObject::FindObjectsOfType<T>(false);
    }

    /// Child: the first T on o's object or its descendants (inactive ones too when inactiveChild);
    /// Parent: the first T on o's object or its ancestors; Self (or any other value): the T on o's object.
    template <typename T>
    static void AutoGet(const engine::Component* o, T*& target, GetDir dir = GetDir::Self,
                        bool inactiveChild = false)
    {
        target = nullptr;
        const engine::SceneObject* go = o ? o->GetSceneObject() : nullptr;
        if (!engine::IsAlive(go))
            return;
        switch (dir)
        {
        case GetDir::Child:
            target = go->GetComponentInChildren<T>(inactiveChild);
            break;
        case GetDir::Parent:
            target = go->GetComponentInParent<T>();
            break;
        default:
            target = go->GetComponent<T>();
            break;
        }
    }
    /// The array form of AutoGet: every match.
    template <typename T>
    static std::vector<T*> AutoGet(const engine::Component* o, GetDir dir, bool inactiveChild = false)
    {
        const engine::SceneObject* go = o ? o->GetSceneObject() : nullptr;
        if (!engine::IsAlive(go))
            return {};
        switch (dir)
        {
        case GetDir::Child:
            return go->GetComponentsInChildren<T>(inactiveChild);
        case GetDir::Parent:
        {
            std::vector<T*> out;
            for (const engine::SceneObject* p = go; p; p = p->Parent())
                if (p->ActiveInHierarchy())
                    for (T* t : p->GetComponents<T>())
                        out.push_back(t);
            return out;
        }
        default:
            return go->GetComponents<T>();
        }
    }

    /// t when it is alive; else the child lookup, stored into t. The runtime is always playing, so the
    /// editor-preview branch (a fresh lookup every time) never applies.
    template <typename T>
    static T* AutoGetAndCache(const engine::Component* o, engine::Ref<T>& t, bool inactiveChild = false)
    {
        if (T* cached = t.Get())
            return cached;
        T* found = nullptr;
        AutoGet(o, found, GetDir::Child, inactiveChild);
        t = found;
        return found;
    }
    /// The array form: a cached array is reused whenever present (the empty array included).
    template <typename T>
    static const std::vector<T*>& AutoGetAndCache(const engine::Component* o,
                                                  std::optional<std::vector<T*>>& ts,
                                                  bool inactiveChild = false)
    {
        if (!ts)
            ts = AutoGet<T>(o, GetDir::Child, inactiveChild);
        return *ts;
    }
    /// As AutoGetAndCache with the parent lookup; with includeInactive the nearest T on o's object or
    /// an ancestor, inactive ones included.
    template <typename T>
    static T* AutoGetParentAndCache(const engine::Component* o, engine::Ref<T>& t,
                                    bool includeInactive = false)
    {
        if (T* cached = t.Get())
            return cached;
        T* found = nullptr;
        if (!includeInactive)
            AutoGet(o, found, GetDir::Parent);
        else if (const engine::SceneObject* go = o ? o->GetSceneObject() : nullptr; engine::IsAlive(go))
            found = go->GetComponentInParent<T>(true); // nearest first: the smallest depth from o
        t = found;
        return found;
    }

    /// Destroys the object of every active T on t or its descendants, from the last found to the first
    /// (t's own object too when it carries T): immediately when `immediate`, else at the end of the frame.
    /// `asset` matters only to asset destruction, which the runtime does not distinguish.
    template <typename T>
    static void ClearChildrenOfType(engine::Transform* t, bool immediate = false, bool asset = false)
    {
        (void)asset;
        if (!engine::IsAlive(t))
            return;
        std::vector<T*> found = t->GetSceneObject()->GetComponentsInChildren<T>(false);
        std::vector<engine::Ref<engine::SceneObject>> objects;
        for (T* c : found)
            objects.emplace_back(c->GetSceneObject());
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObject(it->Get(), immediate);
    }

    // --- Hierarchy ---

    /// Calls action on aParent and every descendant, depth first; each node before its children when
    /// parentFirst, else after them. A missing action does nothing.
    static void DoDeep(engine::Transform* aParent, const std::function<void(engine::Transform*)>& action,
                       bool parentFirst = true);
    /// The layer of go and all its descendants.
    static void SetLayer(engine::SceneObject* go, int layer);
    /// Local position 0, local rotation 0, local scale 1.
    static void ResetToIdentity(engine::Transform* t);
    /// aParent's own path lookup first, else each child searched the same way, recursively.
    static engine::Transform* FindDeep(engine::Transform* aParent, std::string_view aName);
    /// Destroys each direct child, last to first, for which pred is missing or true.
    static void ClearChildren(engine::Transform* t, bool immediate = false, bool asset = false,
                              const std::function<bool(engine::Transform*)>& pred = nullptr);
    /// The names from just below parent down to child joined by "/" (parent's own name in front when
    /// includeRoot); nothing unless both are alive and child lies under parent or is parent.
    static std::optional<std::string> GetPathFrom(const engine::Transform* child,
                                                  const engine::Transform* parent, bool includeRoot);
    /// Steps up from child to parent (0 for the same transform); -1 when unrelated or missing.
    static int GetDepthFrom(const engine::Transform* child, const engine::Transform* parent);
    /// tParent's path lookup of name, or a new child of that name with an identity local pose.
    static engine::Transform* GetOrCreateChildTransform(engine::Transform* tParent, std::string_view name);
    static engine::Transform* GetOrCreateChildTransform(engine::Component* c, std::string_view name);
    /// Every transform of the hierarchy mapped to its path below `transform`.
    static std::unordered_map<const engine::Transform*, std::string>
    GetChildPathDictionary(const engine::Transform* transform, std::string_view separator = "/",
                           bool appendRoot = false);

    // --- Interface rectangles ---

    /// Mid-point of the bottom-left and top-right world corners.
    static engine::Vector3 GetWorldCenter(const engine::RectTransform* rt);
    /// Axis-aligned box of the four world corners.
    static engine::Bounds GetWorldBounds(const engine::RectTransform* rt);
    /// The rectangle in screen pixels: through the canvas camera for a camera canvas, the world corners
    /// for an overlay canvas; the zero rectangle without a canvas above.
    static engine::Rect GetScreenRect(const engine::RectTransform* rt);
    /// Anchors (0, 0) to (1, 1); returns rt.
    static engine::RectTransform* SetFullParentAnchor(engine::RectTransform* rt);
    /// Full anchors, zero offsets, centred pivot; returns rt.
    static engine::RectTransform* SetFullParent(engine::RectTransform* rt);
    /// Sets the pivot; returns rt.
    static engine::RectTransform* SetPivot(engine::RectTransform* rt, float x, float y);

    // --- Sprites and 2D colliders ---

    /// The sprite's rectangle as fractions of its texture.
    static engine::Rect LocalTextureRect(const engine::Sprite* sprite);
    /// Pixel size divided by pixels per unit.
    static engine::Vector2 ObjectSize(const engine::Sprite* sprite);
    /// The renderer's colour with its alpha replaced.
    static void SetAlpha(engine::SpriteRenderer* g, float a);
    /// The box corners in the object's space: bottom-left, top-left, top-right, bottom-right.
    static std::array<engine::Vector2, 4> GetLocalCorners(const engine::BoxCollider2D* bc2);
    /// The local corners through the collider's transform, as 2D points.
    static std::array<engine::Vector2, 4> GetWorldCorners(const engine::BoxCollider2D* bc2);

    // --- Cameras ---

    /// World corners of the view at `distance` in front: bottom-left, top-left, top-right, bottom-right.
    static std::array<engine::Vector3, 4> GetWorldCorners(const engine::Camera* cam, float distance);
    /// Debug drawing of the camera's view volume in its own space; the drawing matrix is restored.
    static void DrawGizmosFrustum(const engine::Camera* camera);
    /// Renders the camera once into a screen-sized temporary target and copies its viewport part into a
    /// new RGB texture; the camera's target and the active target are restored. Null without a camera.
    static engine::Texture2D* RenderToTexture2D(engine::Camera* cam);

    // --- Routines (c runs them; each returns the routine's handle) ---

    /// Waits once on `yield` (a frame, a wait, another routine), then calls onComplete when present.
    template <typename Awaitable>
    static engine::RoutineHandle KRVAWait(engine::Component* c, Awaitable yield,
                                          std::function<void()> onComplete)
    {
        if (!engine::IsAlive(c))
            return {};
        return c->StartRoutine(WaitThen(std::move(yield), std::move(onComplete)));
    }
    /// Waits `time` seconds (unscaled when realtime), then calls onComplete when present.
    static engine::RoutineHandle KRVAWait(engine::Component* c, float time, bool realtime,
                                          std::function<void()> onComplete);
    /// call(t) each frame with the elapsed time (0 first, never `time` itself), then doneCall when t
    /// reaches `time`; a negative time repeats until the component stops it.
    static engine::RoutineHandle KRVARepeatCall(engine::Component* c, std::function<void(float)> call,
                                                float time, bool realtime = false,
                                                std::function<void()> doneCall = nullptr);

  private:
    static void DestroyObject(engine::SceneObject* go, bool immediate);

    template <typename Awaitable>
    static engine::Routine WaitThen(Awaitable yield, std::function<void()> onComplete)
    {
        co_await yield;
        if (onComplete)
            onComplete();
    }
};

} // namespace TamselExtra
