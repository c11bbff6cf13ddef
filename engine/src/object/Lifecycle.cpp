/*
 * Tracks the components and sends their callbacks in creation order, with exceptions caught for
 * each call. A component is registered, then created and enabled once its object is active,
 * started by RunStarts, and from then on reached by the step and update passes. Removal during a
 * pass only empties a slot, so indexes stay valid until Compact closes the gaps. While a
 * construction is open, Activate does nothing.
 */
#include "Lifecycle.h"

#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"

#include <exception>
#include <string>

namespace engine
{
namespace
{
struct LifecycleState
{
    std::vector<Component*> components; // creation order; null slots compacted at frame end
    // Components still waiting for their first frame, in creation order, so the start pass does not
    // walk every component of the scene each frame. Null slots are dropped by the pass.
    std::vector<Component*> pending;
    size_t liveCount = 0;
    // Above zero while a pass is going through a list; Compact then leaves the slots alone.
    int walkDepth = 0;
    int constructionDepth = 0;
    std::vector<uint64_t> constructed;
};

LifecycleState& S()
{
    static LifecycleState state;
    return state;
}

// Walks the list by index over the length at the start, so callbacks may add or remove components.
template <typename Fn> void Walk(Fn&& fn)
{
    auto& list = S().components;
    ++S().walkDepth;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i])
            fn(c);
    --S().walkDepth;
}
} // namespace

// The handlers read the component's name after the callback has thrown, so the component must
// still exist at that point.
template <typename Fn> void Lifecycle::Guard(Component* c, const char* what, Fn&& fn)
{
    try
    {
        fn();
    }
    catch (const std::exception& e)
    {
        Console::LogException(std::string(what) + " of " + c->Name() + ": " + e.what());
    }
    catch (...)
    {
        Console::LogException(std::string(what) + " of " + c->Name() + ": unknown exception");
    }
}

// The component remembers its place in both lists, which lets Unregister find it without a search.
void Lifecycle::Register(Component* c)
{
    c->m_slot = S().components.size();
    S().components.push_back(c);
    ++S().liveCount;
    c->m_startSlot = S().pending.size();
    S().pending.push_back(c);
}

void Lifecycle::Unregister(Component* c)
{
    auto& list = S().components;
    // The pointer is compared because the stored slot can be out of date, after Reset or a second
    // Unregister, and may by then belong to another component.
    if (c->m_slot < list.size() && list[c->m_slot] == c)
    {
        list[c->m_slot] = nullptr;
        --S().liveCount;
    }
    auto& pending = S().pending;
    if (c->m_startSlot < pending.size() && pending[c->m_startSlot] == c)
        pending[c->m_startSlot] = nullptr;
}

void Lifecycle::Activate(Component* c)
{
    if (S().constructionDepth > 0 || c->m_destroyed)
        return;
    SceneObject* o = c->m_object;
    if (!o || !o->ActiveInHierarchy())
        return;
    if (!c->m_created)
    {
        // Set before the callback, so a nested Activate can't run OnCreate twice. OnCreate also
        // runs for a disabled component of an active object; only OnEnable waits for the enabled
        // flag.
        c->m_created = true;
        Guard(c, "OnCreate", [&] { c->OnCreate(); });
    }
    SendEnable(c);
}

void Lifecycle::SendEnable(Component* c)
{
    // Checks everything again, as OnCreate may have disabled the component or deactivated its
    // object.
    if (!c->m_created || c->m_enableSent || !c->m_enabled || c->m_destroyed || !c->m_object ||
        !c->m_object->ActiveInHierarchy())
        return;
    c->m_enableSent = true;
    Guard(c, "OnEnable", [&] { c->OnEnable(); });
}

void Lifecycle::SendDisable(Component* c)
{
    if (!c->m_enableSent)
        return;
    // Cleared first, so a callback that disables the component again doesn't get a second
    // OnDisable.
    c->m_enableSent = false;
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void Lifecycle::SendDestroy(Component* c)
{
    if (!c->m_created)
        return;
    Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
}

void Lifecycle::SendPause(Component* c, bool paused)
{
    Guard(c, "OnPause", [&] { c->OnPause(paused); });
}

void Lifecycle::SendFocus(Component* c, bool focused)
{
    Guard(c, "OnFocus", [&] { c->OnFocus(focused); });
}

// Starts the components that are ready and keeps the rest waiting. One that is disabled or
// inactive stays in the list and is tried again on each pass.
void Lifecycle::RunStarts()
{
    auto& pending = S().pending;
    if (pending.empty())
        return;
    // Like Walk: components added by a start wait for the next pass.
    ++S().walkDepth;
    const size_t n = pending.size();
    for (size_t i = 0; i < n; ++i)
    {
        // Read from the list on every turn, because an earlier OnStart may have destroyed this
        // component and emptied its slot.
        Component* c = pending[i];
        if (c && !c->m_started && c->m_created && c->IsActiveAndEnabled())
        {
            c->m_started = true;
            Guard(c, "OnStart", [&] { c->OnStart(); });
        }
    }
    --S().walkDepth;
    size_t out = 0;
    // Goes over the full current length, so entries added by the starts are kept. With A started,
    // an empty slot, B inactive and C new, the list becomes B, C with start slots 0 and 1.
    for (size_t i = 0; i < pending.size(); ++i)
        if (Component* c = pending[i]; c && !c->m_started)
        {
            c->m_startSlot = out;
            pending[out++] = c;
        }
    pending.resize(out);
}

void Lifecycle::RunPhysicsStep()
{
    Walk(
        [](Component* c)
        {
            if (c->m_started && c->IsActiveAndEnabled())
                Guard(c, "OnPhysicsStep", [&] { c->OnPhysicsStep(); });
        });
}

void Lifecycle::RunUpdates()
{
    Walk(
        [](Component* c)
        {
            // Checked just before each call, so a component disabled by an earlier one in this
            // pass is skipped. Requiring m_started keeps OnUpdate from coming before OnStart.
            if (c->m_started && c->IsActiveAndEnabled())
                Guard(c, "OnUpdate", [&] { c->OnUpdate(); });
        });
}

void Lifecycle::RunLateUpdates()
{
    Walk(
        [](Component* c)
        {
            if (c->m_started && c->IsActiveAndEnabled())
                Guard(c, "OnLateUpdate", [&] { c->OnLateUpdate(); });
        });
}

void Lifecycle::ForEach(const std::function<void(Component*)>& fn)
{
    Walk(fn);
}

size_t Lifecycle::Count()
{
    return S().liveCount;
}

// Closes the gaps and keeps the creation order: A, empty, C becomes A, C, and the slot of C
// changes from 2 to 1. During a pass this would shift components under its index.
void Lifecycle::Compact()
{
    if (S().walkDepth > 0)
        return;
    auto& list = S().components;
    // Equal numbers mean that there are no empty slots.
    if (list.size() == S().liveCount)
        return;
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (Component* c = list[i])
        {
            c->m_slot = out;
            list[out++] = c;
        }
    }
    list.resize(out);
}

// Forgets the components without deleting them or sending callbacks.
void Lifecycle::Reset()
{
    S().components.clear();
    S().pending.clear();
    S().liveCount = 0;
    S().walkDepth = 0;
    S().constructionDepth = 0;
    S().constructed.clear();
}

bool Lifecycle::InConstruction()
{
    return S().constructionDepth > 0;
}
void Lifecycle::BeginConstruction()
{
    ++S().constructionDepth;
}

// Constructions nest: from depth 2 the first call returns false and the second true. A call
// without an open construction returns false and leaves the depth at 0.
bool Lifecycle::EndConstruction()
{
    if (S().constructionDepth == 0)
        return false;
    return --S().constructionDepth == 0;
}

// Stores the id, so an object destroyed before the list is taken leaves no dangling pointer.
void Lifecycle::NoteConstructed(SceneObject* o)
{
    if (S().constructionDepth > 0)
        S().constructed.push_back(o->InstanceId());
}

// Hands over the list and leaves an empty one for the next construction.
std::vector<uint64_t> Lifecycle::TakeConstructed()
{
    std::vector<uint64_t> out;
    out.swap(S().constructed);
    return out;
}

} // namespace engine
