/*
 * Schedules coroutines that wait for frames, times, conditions, physics steps or other routines.
 * Starting a routine runs it at once to its first wait; the wait object then notes in the promise
 * what it waits for, and the matching pass resumes it when that is due. A routine awaiting another
 * is resumed by the end of that child and not by a pass. Entries are owned by id in one shared
 * state, so code that may have run a routine looks its entry up again before touching it.
 */
#include "engine/time/Routine.h"

#include "engine/core/Console.h"
#include "engine/time/Time.h"

#include <exception>
#include <unordered_map>
#include <vector>

namespace engine
{
namespace
{
// A little slack so that waits of whole multiples of the frame time end on the expected frame
// despite the rounding of accumulated double time.
constexpr double TimeSlack = 1e-6;

struct Entry
{
    uint64_t id = 0;
    const Component* host = nullptr;
    Routine::Handle handle = nullptr;
    uint64_t parentId = 0;
    // A routine stopped while it is executing only gets this flag; Resume removes it once it has
    // suspended.
    bool stopped = false;
    bool running = false;
};

struct SchedulerState
{
    std::vector<Entry*> order; // start order; null slots are compacted after a pass
    std::unordered_map<uint64_t, std::unique_ptr<Entry>> byId;
    // Ids start at 1, so 0 can mean no parent or no routine.
    uint64_t nextId = 1;
    // Raised by each pass, so a wait can tell whether it began before the current pass.
    uint64_t stageSerial = 1;
    int passDepth = 0;
};

SchedulerState& S()
{
    static SchedulerState state;
    return state;
}

Entry* Find(uint64_t id)
{
    auto it = S().byId.find(id);
    return it == S().byId.end() ? nullptr : it->second.get();
}

void Remove(Entry* e)
{
    if (e->handle)
    {
        auto h = e->handle;
        // Cleared before destroying, because destructors of the routine's locals may call back
        // into the scheduler and must not find the handle.
        e->handle = nullptr;
        h.destroy();
    }
    for (auto& slot : S().order)
        if (slot == e)
            slot = nullptr;
    S().byId.erase(e->id);
}

void Compact()
{
    if (S().passDepth > 0)
        return;
    auto& order = S().order;
    std::erase(order, nullptr);
}

void Resume(Entry* e);

// Removes a finished routine and lets its parent go on in the same pass. The child id must match:
// a child that finishes during its first run has not been recorded by the parent yet, and there
// await_suspend lets the parent continue instead.
void Finish(Entry* e)
{
    uint64_t id = e->id;
    uint64_t parentId = e->parentId;
    Remove(e);
    if (parentId == 0)
        return;
    Entry* parent = Find(parentId);
    if (parent && !parent->stopped && parent->handle && parent->handle.promise().wait == RoutineWait::Child &&
        parent->handle.promise().childId == id)
        Resume(parent);
}

void Resume(Entry* e)
{
    if (!e->handle || e->stopped)
        return;
    // Kept aside because the entry may be freed while the routine runs.
    const uint64_t id = e->id;
    e->running = true;
    e->handle.resume();
    // The routine may have stopped itself or been removed meanwhile.
    e = Find(id);
    if (!e)
        return;
    e->running = false;
    if (e->stopped)
    {
        Remove(e);
        return;
    }
    if (e->handle.done())
        Finish(e);
}

void MarkWait(Routine::Handle h, RoutineWait wait)
{
    auto& p = h.promise();
    p.wait = wait;
    p.waitFrame = Time::FrameCount();
    p.waitStage = S().stageSerial;
    // Drops the condition of an earlier wait, so callers must set their own after this call.
    p.predicate = nullptr;
}

// Takes ownership of the coroutine frame and runs it up to its first wait. Returns 0 if the
// routine finished or was stopped during that run.
uint64_t StartInternal(const Component* host, Routine::Handle h, uint64_t parentId)
{
    auto entry = std::make_unique<Entry>();
    Entry* e = entry.get();
    e->id = S().nextId++;
    e->host = host;
    e->handle = h;
    e->parentId = parentId;
    h.promise().id = e->id;
    h.promise().waitFrame = Time::FrameCount();
    h.promise().waitStage = S().stageSerial;
    S().byId.emplace(e->id, std::move(entry));
    S().order.push_back(e);
    const uint64_t id = e->id;
    Resume(e);
    return Find(id) ? id : 0;
}

template <typename Pred> void RunPass(Pred ready)
{
    SchedulerState& s = S();
    ++s.stageSerial;
    ++s.passDepth;
    // Routines started during the pass lie beyond this count and are not visited by it. The second
    // bound in the loop covers the list being cleared meanwhile.
    const size_t n = s.order.size();
    for (size_t i = 0; i < n && i < s.order.size(); ++i)
    {
        Entry* e = s.order[i];
        // A routine that is already executing is skipped, as a nested pass could otherwise resume
        // it a second time.
        if (!e || e->stopped || !e->handle || e->running)
            continue;
        if (ready(e->handle.promise()))
            Resume(e);
    }
    --s.passDepth;
    Compact();
}
} // namespace

// Logs the failure and lets the routine end normally, so a parent waiting for it goes on as if the
// child had finished.
void Routine::promise_type::unhandled_exception()
{
    try
    {
        throw;
    }
    catch (const std::exception& ex)
    {
        Console::LogException(std::string("Routine failed: ") + ex.what());
    }
    catch (...)
    {
        Console::LogException("Routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept
{
    if (this != &o)
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine()
{
    if (m_handle)
        m_handle.destroy();
}

// Hands the frame to the caller, who must destroy it; the destructor then finds nothing to do.
Routine::Handle Routine::Release()
{
    Handle h = m_handle;
    m_handle = nullptr;
    return h;
}

// Returning false resumes the parent immediately, which happens for an empty routine or a child
// that is over before its first wait.
bool Routine::await_suspend(Handle parent)
{
    Handle child = Release();
    if (!child)
        return false;
    Entry* pe = Find(parent.promise().id);
    // The child gets its parent's host, so StopAll for that host reaches it too.
    const Component* host = pe ? pe->host : nullptr;
    uint64_t childId = StartInternal(host, child, parent.promise().id);
    if (childId == 0)
        return false; // finished at once: the parent goes straight on
    MarkWait(parent, RoutineWait::Child);
    parent.promise().childId = childId;
    return true;
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const
{
    MarkWait(h, RoutineWait::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const
{
    MarkWait(h, RoutineWait::Seconds);
    // Uses the engine's time, whereas the realtime variant below measures against the real time
    // since startup.
    h.promise().until = Time::TimeSinceStartAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const
{
    MarkWait(h, RoutineWait::RealSeconds);
    h.promise().until = Time::RealtimeSinceStartupAsDouble() + seconds;
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const
{
    MarkWait(h, RoutineWait::EndOfFrame);
}
void WaitForPhysicsStep::await_suspend(Routine::Handle h) const
{
    MarkWait(h, RoutineWait::PhysicsStep);
}

void WaitUntil::await_suspend(Routine::Handle h) const
{
    MarkWait(h, RoutineWait::Predicate);
    h.promise().predicate = condition;
}

void WaitWhile::await_suspend(Routine::Handle h) const
{
    MarkWait(h, RoutineWait::Predicate);
    auto c = condition;
    // Inverted so that the frame pass needs only one kind of condition, one that is true when the
    // routine may go on.
    h.promise().predicate = [c] { return !c(); };
}

bool WaitForAsync::await_ready() const
{
    // A missing operation counts as done, so await_suspend and its predicate never meet a null
    // one.
    return !operation || operation->IsDone();
}

void WaitForAsync::await_suspend(Routine::Handle h) const
{
    MarkWait(h, RoutineWait::Predicate);
    auto op = operation;
    h.promise().predicate = [op] { return op->IsDone(); };
}

void AsyncOperation::Finish()
{
    if (m_done)
        return;
    // Set before the callback, so the callback sees the operation as done and another Finish from
    // within it does nothing.
    m_done = true;
    m_progress = 1.f;
    if (completed)
        completed(*this);
}

RoutineHandle Routines::Start(Component* host, Routine routine)
{
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    uint64_t id = StartInternal(host, h, 0);
    // A routine that finished at once still gets a handle; stopping it later is a no-op.
    return RoutineHandle{id ? id : S().nextId - 1};
}

void Routines::Stop(RoutineHandle handle)
{
    Entry* e = Find(handle.id);
    // An unknown id, including 0, must end here: 0 is the parent id of all top-level routines, and
    // the search below would otherwise stop every one of them.
    if (!e || e->stopped)
        return;
    e->stopped = true;
    // Routines this one waits for go with it.
    std::vector<uint64_t> children;
    // Ids are collected first, because stopping a child erases it from the map being walked.
    for (auto& [id, other] : S().byId)
        if (other->parentId == handle.id)
            children.push_back(id);
    for (uint64_t c : children)
        Stop(RoutineHandle{c});
    e = Find(handle.id);
    // A frame must not be destroyed while it executes, so a routine that stops itself is left for
    // Resume to remove.
    if (e && !e->running)
        Remove(e);
    Compact();
}

void Routines::StopAll(const Component* host)
{
    // Works on a copy of the ids, since Stop changes the list. Children already stopped along with
    // a parent are simply not found again.
    std::vector<uint64_t> ids;
    for (Entry* e : S().order)
        if (e && e->host == host && !e->stopped)
            ids.push_back(e->id);
    for (uint64_t id : ids)
        Stop(RoutineHandle{id});
}

bool Routines::IsRunning(RoutineHandle handle)
{
    Entry* e = Find(handle.id);
    // True for a routine that is waiting as well; false as soon as it has been stopped, even if it
    // is still executing.
    return e && !e->stopped && e->handle;
}

size_t Routines::Count()
{
    size_t n = 0;
    for (auto& [id, e] : S().byId)
        n += !e->stopped && e->handle ? 1 : 0;
    return n;
}

void Routines::RunFramePass()
{
    const int64_t frame = Time::FrameCount();
    const double now = Time::TimeSinceStartAsDouble();
    const double real = Time::RealtimeSinceStartupAsDouble();
    RunPass(
        [&](Routine::promise_type& p)
        {
            // A wait begun in this frame cannot end in it, so even a wait of zero seconds lasts
            // until the next frame.
            if (p.waitFrame >= frame)
                return false;
            switch (p.wait)
            {
            case RoutineWait::NextFrame:
                return true;
            case RoutineWait::Seconds:
                // Ten steps of 0.1 add up to slightly less than 1.0 in double; the slack still
                // ends a one-second wait on the tenth.
                return now + TimeSlack >= p.until;
            case RoutineWait::RealSeconds:
                return real + TimeSlack >= p.until;
            case RoutineWait::Predicate:
                return !p.predicate || p.predicate();
            // End-of-frame and physics waits have their own passes, and a wait for a child ends in
            // Finish.
            default:
                return false;
            }
        });
}

void Routines::RunEndOfFramePass()
{
    // This is the number RunPass is about to give the pass. If the counter stands at 7, the pass
    // is 8: waits stamped 7 are due, while one begun during the pass is stamped 8 and stays for
    // the next.
    const uint64_t serial = S().stageSerial + 1;
    RunPass([&](Routine::promise_type& p)
            { return p.wait == RoutineWait::EndOfFrame && p.waitStage < serial; });
}

void Routines::RunPhysicsPass()
{
    const uint64_t serial = S().stageSerial + 1;
    RunPass([&](Routine::promise_type& p)
            { return p.wait == RoutineWait::PhysicsStep && p.waitStage < serial; });
}

// Destroys all routines without looking at the running flag, so it must not be called from inside
// one. Ids keep counting up, so old handles cannot match new routines.
void Routines::Reset()
{
    SchedulerState& s = S();
    std::vector<uint64_t> ids;
    for (auto& [id, e] : s.byId)
        ids.push_back(id);
    for (uint64_t id : ids)
        if (Entry* e = Find(id))
            Remove(e);
    s.order.clear();
}

} // namespace engine
