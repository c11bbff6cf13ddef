/*
 * Turns the current touches into pointer events on scene objects. Process runs over the touches,
 * finds what lies under each one with RaycastAll, stores the front hit in that finger's record and
 * passes the record to Press, Move or Release. Those three pick the objects that own the press and
 * the drag, and call their handlers through the object hierarchy. Interface hits come before world
 * hits, so a graphic shields the world behind it. The finger records, the selection, the click run
 * and the drag threshold share one static state, which Reset replaces.
 */
#include "engine/ui/EventSystem.h"

#include "CanvasTraversal.h"

#include "engine/input/Input.h"
#include "engine/object/CastCache.h"
#include "engine/object/Ref.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <map>

namespace engine
{
namespace
{

struct Tracked
{
    // The raw press, drag and enter pointers in here are copies that Refresh rewrites from the
    // refs below, so a change of owner has to be made in the refs.
    PointerEventData data;
    Ref<SceneObject> press, drag, enter;
    Ref<SceneObject> lastClicked;
};

struct EventState
{
    // Keyed by finger id. Process makes the record and erases it when the touch ends, is canceled
    // or vanishes.
    std::map<int, Tracked> pointers;
    Ref<SceneObject> selected;
    float dragThreshold = 10.f;
    // The click run lives outside the finger records because a record is erased with its touch,
    // while a double click spans two touches.
    Ref<SceneObject> lastClick;
    float lastClickTime = -1000.f;
    int lastClickCount = 0;
};

EventState& S()
{
    static EventState s;
    return s;
}

// The chain from an object up to its root.
std::vector<SceneObject*> Chain(SceneObject* o)
{
    // Ordered from the object to its root; a null object gives an empty chain.
    std::vector<SceneObject*> chain;
    for (; o; o = o->Parent())
        chain.push_back(o);
    return chain;
}

// Exit the old element and the parents it does not share with the new one, then enter the new.
void ExitAndEnter(Tracked& t, SceneObject* target)
{
    SceneObject* old = t.enter.Get();
    if (old == target)
        return;
    // With A/B/C as the old element and A/B/D as the new one, the first old ancestor found in the
    // new chain is B. So C gets an exit and D an enter, while A and B hear nothing. A null target
    // shares nothing, so the exits run up to the root.
    const std::vector<SceneObject*> newChain = Chain(target);
    SceneObject* common = nullptr;
    for (SceneObject* o : Chain(old))
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end())
        {
            common = o;
            break;
        }
    for (SceneObject* o : Chain(old))
    {
        if (o == common)
            break;
        for (const auto& c : o->Components())
            if (auto* h = CachedCast<IPointerExitHandler*>(c.get()); h && c->IsActiveAndEnabled())
                h->OnPointerExit(t.data);
    }
    // Set between the two rounds: exit handlers still see the old element in the event data, enter
    // handlers see the new one.
    t.enter = target;
    t.data.pointerEnter = target;
    for (SceneObject* o : newChain)
    {
        if (o == common)
            break;
        for (const auto& c : o->Components())
            if (auto* h = CachedCast<IPointerEnterHandler*>(c.get()); h && c->IsActiveAndEnabled())
                h->OnPointerEnter(t.data);
    }
}

// Called again between rounds of handlers, since a handler may have changed what the refs yield.
// It also clears the used mark, so one round's use does not carry into the next.
void Refresh(Tracked& t)
{
    t.data.pointerPress = t.press.Get();
    t.data.pointerDrag = t.drag.Get();
    t.data.pointerEnter = t.enter.Get();
    t.data.used = false;
}

void Press(Tracked& t)
{
    PointerEventData& d = t.data;
    d.pressPosition = d.position;
    d.pressRaycast = d.currentRaycast;
    d.eligibleForClick = true;
    d.dragging = false;
    d.delta = {};
    SceneObject* hit = d.currentRaycast.object;
    // The enter events go out before the pointer down.
    ExitAndEnter(t, hit);
    Refresh(t);
    SceneObject* pressed = EventSystem::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h)
                                                                              { h.OnPointerDown(d); });
    // An element that handles clicks but not pointer down still becomes the press owner, or
    // Release would have nothing to click.
    if (!pressed)
        pressed = EventSystem::HandlerFor<IPointerClickHandler>(hit);
    // Pressing an object that takes neither down nor click clears the selection; pressing empty
    // space keeps it.
    if (!pressed && hit)
        EventSystem::SetSelected(nullptr);
    t.press = pressed;
    // Looked up separately from the press, so a button can own the press while a scroll view above
    // it in the hierarchy owns the drag.
    t.drag = EventSystem::HandlerFor<IDragHandler>(hit);
    Refresh(t);
    if (SceneObject* drag = t.drag.Get())
        EventSystem::ExecuteHierarchy<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void Move(Tracked& t)
{
    PointerEventData& d = t.data;
    Refresh(t);
    if (SceneObject* drag = t.drag.Get())
    {
        // Measured from where the press began, not from the last move. With the threshold at 10,
        // an offset of (6, 8) has length 10 and starts the drag.
        if (!d.dragging && (d.position - d.pressPosition).Magnitude() >= S().dragThreshold)
        {
            EventSystem::ExecuteHierarchy<IBeginDragHandler>(drag,
                                                             [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // Set after the begin call, so OnBeginDrag still reads false here.
            d.dragging = true;
            // A drag owned by another element (a scroll view under a button) takes the press away.
            if (SceneObject* press = t.press.Get(); press && press != drag)
            {
                EventSystem::ExecuteHierarchy<IPointerUpHandler>(press, [&](IPointerUpHandler& h)
                                                                 { h.OnPointerUp(d); });
                // With the press gone and the click ruled out, Release sends neither a second
                // pointer up nor a click.
                t.press.Reset();
                d.eligibleForClick = false;
            }
        }
        // The drag ref is read again below because the handlers just called may have destroyed its
        // object.
        Refresh(t);
        if (d.dragging && t.drag.Get())
            EventSystem::ExecuteHierarchy<IDragHandler>(t.drag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
    ExitAndEnter(t, d.currentRaycast.object);
}

// The order is pointer up, click, end of drag, then exits. A canceled touch loses just the click.
void Release(Tracked& t, bool canceled)
{
    PointerEventData& d = t.data;
    Refresh(t);
    SceneObject* press = t.press.Get();
    if (press)
        EventSystem::ExecuteHierarchy<IPointerUpHandler>(press,
                                                         [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    Refresh(t);
    SceneObject* clickTarget = EventSystem::HandlerFor<IPointerClickHandler>(d.currentRaycast.object);
    // The up handler may have destroyed the pressed object, hence the check that it is alive. The
    // press must also be the click handler found under the finger now, so sliding off a button
    // before lifting gives no click.
    if (!canceled && press && engine::IsAlive(press) && press == clickTarget && d.eligibleForClick)
    {
        EventState& s = S();
        const float now = Time::UnscaledTime();
        // Clicks on one object at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3; another at 2.0 starts
        // again at 1.
        s.lastClickCount =
            s.lastClick.Get() == press && now - s.lastClickTime < 0.3f ? s.lastClickCount + 1 : 1;
        s.lastClick = press;
        s.lastClickTime = now;
        d.clickCount = s.lastClickCount;
        d.clickTime = now;
        EventSystem::ExecuteHierarchy<IPointerClickHandler>(press, [&](IPointerClickHandler& h)
                                                            { h.OnPointerClick(d); });
    }
    Refresh(t);
    if (d.dragging && t.drag.Get())
        EventSystem::ExecuteHierarchy<IEndDragHandler>(t.drag.Get(),
                                                       [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    t.press.Reset();
    t.drag.Reset();
    ExitAndEnter(t, nullptr);
}

bool HitsGraphic(const CanvasTraversal::Item& item, const Canvas& canvas, Vector2 screen)
{
    const Graphic* g = item.graphic;
    if (!g->RaycastTarget() || !item.blocksRaycasts)
        return false;
    if (item.clip && !item.clip->Contains(screen))
        return false;
    const RectTransform* rt = g->GetRectTransform();
    // The point is tested in the rectangle's own space, so rotated and scaled elements work.
    // Points on the edge count as inside, and the graphic has the last word.
    const std::optional<Vector3> world = canvas.ScreenToWorld(screen);
    if (!world)
        return false;
    const Vector3 local = rt->InverseTransformPoint(*world);
    const Rect r = rt->GetRect();
    if (local.x < r.XMin() || local.x > r.XMax() || local.y < r.YMin() || local.y > r.YMax())
        return false;
    return g->Raycast(screen, canvas.EventCamera());
}

} // namespace

float EventSystem::DragThreshold()
{
    return S().dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels)
{
    // A negative value becomes 0, and with 0 the first move of a draggable press starts the drag.
    S().dragThreshold = pixels < 0.f ? 0.f : pixels;
}

std::vector<RaycastResult> EventSystem::RaycastCanvas(Canvas& canvas, Vector2 screenPoint)
{
    std::vector<RaycastResult> results;
    const std::vector<CanvasTraversal::Item> items = CanvasTraversal::Collect(canvas);
    // Walked backwards, so the last collected item is the first hit.
    for (auto g = items.rbegin(); g != items.rend(); ++g)
        if (HitsGraphic(*g, canvas, screenPoint))
        {
            RaycastResult r;
            r.object = g->graphic->GetSceneObject();
            r.isInterface = true;
            r.camera = canvas.EventCamera();
            r.worldPosition = canvas.ScreenToWorld(screenPoint).value_or(Vector3());
            r.screenPosition = screenPoint;
            results.push_back(r);
        }
    return results;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint)
{
    std::vector<RaycastResult> results;
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    {
        const std::vector<RaycastResult> hits = RaycastCanvas(**it, screenPoint);
        results.insert(results.end(), hits.begin(), hits.end());
    }
    std::vector<RaycastResult> world;
    for (const PhysicsRaycaster* caster : SceneObject::FindObjectsOfType<PhysicsRaycaster>())
        if (caster->Enabled())
            if (auto hit = caster->Raycast(screenPoint))
                world.push_back(*hit);
    // Nearest first; hits at equal distance keep the order in which their raycasters were found.
    std::stable_sort(world.begin(), world.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
    results.insert(results.end(), world.begin(), world.end());
    return results;
}

bool EventSystem::IsPointerOverUiElement(Vector2 screenPoint)
{
    const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    // Looking at the front is enough, because RaycastAll puts interface hits ahead of world hits.
    return !hits.empty() && hits.front().isInterface;
}

bool EventSystem::IsPointerOverUiElement(int fingerId)
{
    for (const Touch& t : Input::Touches())
        if (t.fingerId == fingerId)
            return IsPointerOverUiElement(t.position);
    return false;
}

bool EventSystem::IsPointerOverUiElement()
{
    // While a finger is down, the first touch decides and the mouse is not asked.
    if (Input::TouchCount() > 0)
        return IsPointerOverUiElement(Input::GetTouch(0).position);
    const Vector3 p = Input::MousePosition();
    return IsPointerOverUiElement(Vector2(p.x, p.y));
}

SceneObject* EventSystem::CurrentSelected()
{
    return S().selected.Get();
}
void EventSystem::SetSelected(SceneObject* object)
{
    S().selected = object;
}

const PointerEventData* EventSystem::PointerData(int fingerId)
{
    // The result points into the finger's record, so it must not be kept past the end of the
    // touch.
    auto it = S().pointers.find(fingerId);
    return it == S().pointers.end() ? nullptr : &it->second.data;
}

void EventSystem::Process()
{
    EventState& s = S();
    for (const Touch& touch : Input::Touches())
    {
        // A finger id can be used again, so a new touch must not inherit an old press or drag.
        if (touch.phase == TouchPhase::Began)
            s.pointers.erase(touch.fingerId);
        Tracked& t = s.pointers[touch.fingerId];
        t.data.pointerId = touch.fingerId;
        t.data.position = touch.position;
        t.data.delta = touch.deltaPosition;
        const std::vector<RaycastResult> hits = RaycastAll(touch.position);
        t.data.currentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        t.data.currentRaycast.screenPosition = touch.position;
        // A finger that rests sends nothing. One that moved and ended in the same frame gets its
        // move first, then its release.
        if (touch.phase == TouchPhase::Began)
            Press(t);
        else if (touch.deltaPosition != Vector2::Zero())
            Move(t);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        {
            Release(t, touch.phase == TouchPhase::Canceled);
            s.pointers.erase(touch.fingerId);
        }
    }
    // Pointers whose touch vanished without an end (an input reset) are let go quietly.
    std::erase_if(s.pointers,
                  [](const auto& entry)
                  {
                      const auto& touches = Input::Touches();
                      return std::none_of(touches.begin(), touches.end(),
                                          [&](const Touch& t) { return t.fingerId == entry.first; });
                  });
}

void EventSystem::Reset()
{
    // Also puts the drag threshold back to 10.
    S() = EventState{};
}

} // namespace engine
