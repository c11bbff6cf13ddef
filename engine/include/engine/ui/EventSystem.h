#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/CastCache.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <functional>
#include <vector>

namespace engine
{

class Canvas;
class SceneObject;

/// Routes each touch of Input to the element under it: raycasts over the root canvases top-most first,
/// then the 3D colliders seen by the PhysicsRaycaster cameras (nearest first), and sends enter, exit,
/// down, up, click, potential drag, begin drag, drag and end drag to the handlers (PointerHandlers.h).
/// Runs each frame in the input stage after Input (installed by UiSystem).
class EventSystem
{
  public:
    /// Pixels a pressed pointer must travel before a drag begins.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    /// Handles this frame's touches (the interface pass calls it).
    static void Process();
    /// Everything under a screen point: interface hits top-most first, then 3D hits nearest first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    /// The interface elements of one canvas (its own raycaster) under a screen point, top-most first.
    static std::vector<RaycastResult> RaycastCanvas(Canvas& canvas, Vector2 screenPoint);
    /// True when the screen point lies over an interface element that takes the pointer.
    static bool IsPointerOverUiElement(Vector2 screenPoint);
    /// True when touch `fingerId` (the mouse is touch 0) is over an interface element that takes the
    /// pointer; false when there is no such touch.
    static bool IsPointerOverUiElement(int fingerId);
    /// The same for the primary pointer (the first touch, else the pointer position).
    static bool IsPointerOverUiElement();

    /// The object last pressed on a selectable (null when none or destroyed).
    static SceneObject* CurrentSelected();
    /// Makes an object the selected one (null clears).
    static void SetSelected(SceneObject* object);

    /// The data of a touch being tracked, or null.
    static const PointerEventData* PointerData(int fingerId);

    /// Sends an event to the first component of type H on the object or its nearest ancestor that has
    /// one (only enabled components of active objects); returns that object, or null.
    template <typename H>
    static SceneObject* ExecuteHierarchy(SceneObject* object, const std::function<void(H&)>& call);
    /// The object ExecuteHierarchy<H> would send to.
    template <typename H> static SceneObject* HandlerFor(SceneObject* object);

    /// Forgets every pointer, the selection and the threshold (tests).
    static void Reset();
};

} // namespace engine

#include "engine/core/Console.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"

#include <exception>

template <typename H> engine::SceneObject* engine::EventSystem::HandlerFor(SceneObject* object)
{
    for (SceneObject* o = object; o; o = o->Parent())
    {
        if (!o->ActiveInHierarchy())
            continue;
        for (const auto& c : o->Components())
            if (CachedCast<H*>(c.get()) && c->IsActiveAndEnabled())
                return o;
    }
    return nullptr;
}

template <typename H>
engine::SceneObject* engine::EventSystem::ExecuteHierarchy(SceneObject* object,
                                                           const std::function<void(H&)>& call)
{
    SceneObject* target = HandlerFor<H>(object);
    if (!target)
        return nullptr;
    std::vector<H*> handlers;
    for (const auto& c : target->Components())
        if (auto* h = CachedCast<H*>(c.get()); h && c->IsActiveAndEnabled())
            handlers.push_back(h);
    const uint64_t id = target->InstanceId();
    for (H* h : handlers)
    {
        // A handler may destroy or disable the object; later handlers then are skipped.
        if (!Object::IsAlive(id))
            break;
        try
        {
            call(*h);
        }
        catch (const std::exception& e)
        {
            Console::LogException(e);
        }
    }
    return target;
}
