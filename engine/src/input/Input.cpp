/*
 * Turns the display events of a frame into the touch, pointer and key state that game code polls.
 * The hook set by Install lets the input script push its due events, takes the waiting events and
 * passes them to ProcessEvents. That ages the previous frame's state, then feeds carried and new
 * events to Apply until one would hide a change made in this same frame; that event and the later
 * ones are carried over. The getters read the shared static state, so their answers hold until the
 * next batch.
 */
#include "engine/input/Input.h"

#include "engine/frame/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <set>

namespace engine
{
namespace
{

struct TrackedTouch
{
    int source = 0; // the display's pointer id: 0 mouse, 1 + finger index
    Touch touch;
    double changedAt = 0.0;
};

struct InputState
{
    std::vector<TrackedTouch> tracked;
    std::vector<Touch> touches;
    std::vector<DisplayEvent> carried;
    bool touchSeen = false;
    Vector2 pointer;
    // The pointer that acts as mouse button 0: the one pressed while nothing else was held. It is
    // not handed to another finger when released.
    int primarySource = -1;
    bool primaryHeld = false;
    bool primaryDown = false;
    bool primaryUp = false;
    std::set<int> keysHeld;
    std::set<int> keysDown;
    std::set<int> keysUp;
    int hookId = 0;
};

InputState& S()
{
    static InputState s;
    return s;
}

TrackedTouch* Find(int source)
{
    for (TrackedTouch& t : S().tracked)
        if (t.source == source)
            return &t;
    return nullptr;
}

// Gives the lowest id not in use, so with 0 and 2 tracked the result is 1. A touch that ended this
// frame is still tracked and keeps its id.
int FreeFingerId()
{
    for (int id = 0;; ++id)
        if (std::none_of(S().tracked.begin(), S().tracked.end(),
                         [id](const TrackedTouch& t) { return t.touch.fingerId == id; }))
            return id;
}

bool Finished(const TrackedTouch& t)
{
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
}

// False when the event belongs to the next frame (a release of something pressed this frame).
bool Apply(const DisplayEvent& e)
{
    InputState& s = S();
    const double now = Time::UnscaledTimeAsDouble();
    switch (e.type)
    {
    case DisplayEventType::PointerDown:
    case DisplayEventType::PointerMove:
    case DisplayEventType::PointerUp:
    {
        if (e.pointerId > 0)
            s.touchSeen = true;
        if (e.pointerId == 0)
            s.pointer = e.position;
        // Once real fingers exist the mouse only moves the pointer: some platforms echo touches as mouse.
        if (e.pointerId == 0 && s.touchSeen)
            return true;
        TrackedTouch* t = Find(e.pointerId);
        if (e.type == DisplayEventType::PointerDown)
        {
            // The finished touch must stay visible for this frame, so a new press of the same
            // pointer waits until it has been erased.
            if (t && Finished(*t))
                return false;
            if (t)
                return true;
            const bool anyHeld = std::any_of(s.tracked.begin(), s.tracked.end(),
                                             [](const TrackedTouch& x) { return !Finished(x); });
            // With multi-touch off a second press is dropped, and its later moves and release find
            // no tracked touch and are ignored too.
            if (anyHeld && !Application::MultiTouchEnabled())
                return true;
            TrackedTouch added;
            added.source = e.pointerId;
            added.touch.fingerId = e.pointerId == 0 ? 0 : FreeFingerId();
            added.touch.position = e.position;
            added.touch.pressPosition = e.position;
            added.touch.phase = TouchPhase::Began;
            added.changedAt = now;
            s.tracked.push_back(added);
            if (!anyHeld)
            {
                s.primarySource = e.pointerId;
                s.primaryHeld = true;
                s.primaryDown = true;
                s.pointer = e.position;
            }
            return true;
        }
        if (!t)
            return true;
        if (e.type == DisplayEventType::PointerMove)
        {
            if (Finished(*t))
                return false;
            // Sums all moves of the frame: going from 10 to 14 and then 20 gives a delta of 10.
            t->touch.deltaPosition += e.position - t->touch.position;
            t->touch.position = e.position;
            // Began has to last the whole frame, or a press followed at once by a move would never
            // be seen.
            if (t->touch.phase != TouchPhase::Began)
                t->touch.phase = TouchPhase::Moved;
        }
        else
        {
            // A press and release arriving together are spread over two frames, the first showing
            // Began and the second Ended.
            if (t->touch.phase == TouchPhase::Began || Finished(*t))
                return false;
            t->touch.deltaPosition += e.position - t->touch.position;
            t->touch.position = e.position;
            t->touch.phase = TouchPhase::Ended;
            if (s.primarySource == e.pointerId)
            {
                s.primaryHeld = false;
                s.primaryUp = true;
            }
        }
        t->touch.deltaTime = static_cast<float>(now - t->changedAt);
        t->changedAt = now;
        if (s.primarySource == e.pointerId)
            s.pointer = e.position;
        return true;
    }
    case DisplayEventType::KeyDown:
        // Pressing a key again in the frame of its release waits, so the release is seen on its
        // own first.
        if (s.keysUp.count(e.key))
            return false;
        // A repeated KeyDown for a held key inserts nothing and so does not count as a new press.
        if (s.keysHeld.insert(e.key).second)
            s.keysDown.insert(e.key);
        return true;
    case DisplayEventType::KeyUp:
        if (s.keysDown.count(e.key))
            return false;
        if (s.keysHeld.erase(e.key))
            s.keysUp.insert(e.key);
        return true;
    // Lets go of everything held, so nothing stays down if its release is never delivered. This is
    // not deferred, so a key pressed in this same frame shows as both down and up.
    case DisplayEventType::FocusLost:
        for (TrackedTouch& t : s.tracked)
            if (!Finished(t))
                t.touch.phase = TouchPhase::Canceled;
        if (s.primaryHeld)
            s.primaryUp = true;
        s.primaryHeld = false;
        for (int key : s.keysHeld)
            s.keysUp.insert(key);
        s.keysHeld.clear();
        return true;
    default:
        return true;
    }
}

} // namespace

void Input::Install()
{
    InputState& s = S();
    // Drops the earlier hook first, so that calling Install twice does not process input twice per
    // frame.
    if (s.hookId != 0)
        Engine::RemoveHook(s.hookId);
    s.hookId = Engine::AddHook(FrameStage::Input,
                               []
                               {
                                   // Must come before Take, so that scripted events are part of
                                   // this frame's batch.
                                   InputScript::DeliverDue();
                                   const std::vector<DisplayEvent> events = DisplayEvents::Take();
                                   ProcessEvents(events);
                               });
}

void Input::Reset()
{
    // The hook itself stays registered across this reset, so its id is kept for a later Install to
    // remove.
    const int hook = S().hookId;
    S() = InputState{};
    S().hookId = hook;
}

void Input::ProcessEvents(std::span<const DisplayEvent> events)
{
    InputState& s = S();
    // Finished touches have been visible for one frame and go now, before the loop below would
    // overwrite their phase with Stationary.
    std::erase_if(s.tracked, Finished);
    for (TrackedTouch& t : s.tracked)
    {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
    }
    s.primaryDown = false;
    s.primaryUp = false;
    s.keysDown.clear();
    s.keysUp.clear();

    // Moved out because the loop below fills the carried list again; older events go ahead of the
    // new ones.
    std::vector<DisplayEvent> all = std::move(s.carried);
    s.carried.clear();
    all.insert(all.end(), events.begin(), events.end());
    bool deferring = false;
    for (const DisplayEvent& e : all)
    {
        // Keep order: once one event waits for the next frame, every later one waits too.
        if (!deferring && !Apply(e))
            deferring = true;
        if (deferring)
            s.carried.push_back(e);
    }

    // Game code sees this copy, which keeps finished touches until the next batch.
    s.touches.clear();
    for (const TrackedTouch& t : s.tracked)
        s.touches.push_back(t.touch);
}

int Input::TouchCount()
{
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index)
{
    const auto& touches = S().touches;
    // An index out of range gives a default Touch.
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<size_t>(index)]
                                                                  : Touch{};
}

const std::vector<Touch>& Input::Touches()
{
    return S().touches;
}
bool Input::TouchSupported()
{
    // Turns true only once a finger event has arrived.
    return S().touchSeen;
}
Vector3 Input::MousePosition()
{
    return Vector3(S().pointer);
}
bool Input::GetMouseButtonDown(int button)
{
    // Only button 0 exists here, and a primary finger drives it just as the mouse does.
    return button == 0 && S().primaryDown;
}
bool Input::GetMouseButton(int button)
{
    return button == 0 && S().primaryHeld;
}
bool Input::GetMouseButtonUp(int button)
{
    return button == 0 && S().primaryUp;
}
bool Input::GetKeyDown(KeyCode key)
{
    return S().keysDown.count(static_cast<int>(key)) > 0;
}
bool Input::GetKey(KeyCode key)
{
    return S().keysHeld.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyUp(KeyCode key)
{
    return S().keysUp.count(static_cast<int>(key)) > 0;
}
bool Input::AnyKeyDown()
{
    return !S().keysDown.empty() || S().primaryDown;
}

} // namespace engine
