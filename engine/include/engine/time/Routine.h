#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine
{

class Component;
class AsyncOperation;

/// What a suspended routine waits for.
enum class RoutineWait
{
    NextFrame,   ///< the next frame's routine pass
    Seconds,     ///< seconds of scaled time
    RealSeconds, ///< seconds of unscaled (real) time
    EndOfFrame,  ///< the end of this frame, after rendering
    PhysicsStep, ///< right after the next physics world step
    Predicate,   ///< a condition, checked once at once and then every frame
    Child,       ///< another routine to finish
};

/// A routine: a C++20 coroutine hosted by a component (`m_load = StartRoutine(IELoad());`).
/// It runs at once up to its first wait; the host keeps its frame and destroys it when the routine is
/// stopped, when the host is destroyed or when its object becomes inactive. A stopped routine never
/// resumes.
class Routine
{
  public:
    struct promise_type
    {
        RoutineWait wait = RoutineWait::NextFrame;
        double until = 0;                ///< Seconds/RealSeconds: the clock value to reach
        std::function<bool()> predicate; ///< Predicate: resume when it returns true
        int64_t waitFrame = 0;           ///< frame in which the wait began
        uint64_t waitStage = 0;          ///< stage serial in which the wait began
        uint64_t childId = 0;            ///< Child: the routine waited for
        uint64_t id = 0;                 ///< scheduler id, 0 before start

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine frame over (the scheduler owns it afterwards).
    Handle Release();
    /// True when this object still owns an unstarted coroutine.
    bool Valid() const { return static_cast<bool>(m_handle); }

    // Awaiting another routine: the child starts at once and the awaiting routine resumes right after
    // the child finishes, in the same pass.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle m_handle = nullptr;
};

/// Handle of a started routine; used to stop it. A default handle names nothing.
struct RoutineHandle
{
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

/// Waits one frame: the routine resumes in the next frame's routine pass.
struct WaitForNextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits seconds of scaled time (never ends while the time scale is 0).
struct WaitForSeconds
{
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits seconds of unscaled time (runs on while the time scale is 0).
struct WaitForSecondsRealtime
{
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits for the end of the current frame (after rendering).
struct WaitForEndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until right after the next physics world step.
struct WaitForPhysicsStep
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the condition holds; it is checked once at once, then in every frame's routine pass.
struct WaitUntil
{
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits while the condition holds (the negation of WaitUntil).
struct WaitWhile
{
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits for an asynchronous operation (a scene load) to finish.
struct WaitForAsync
{
    std::shared_ptr<AsyncOperation> operation;
    explicit WaitForAsync(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// An operation that completes over several frames (asynchronous scene loads).
class AsyncOperation
{
  public:
    virtual ~AsyncOperation() = default;
    /// True once the operation has finished.
    bool IsDone() const { return m_done; }
    /// Progress from 0 to 1.
    float Progress() const { return m_progress; }
    /// When false, a finished load waits at 0.9 progress and does not activate.
    bool allowSceneActivation = true;
    /// Called once when the operation finishes (after IsDone turns true).
    std::function<void(AsyncOperation&)> completed;

    /// Driver side: sets the progress.
    void SetProgress(float p) { m_progress = p; }
    /// Driver side: marks the operation done and raises `completed`.
    void Finish();

  private:
    bool m_done = false;
    float m_progress = 0;
};

/// The routine scheduler (driver side). Routines are started through Component::StartRoutine.
class Routines
{
  public:
    /// Starts a routine hosted by `host` and runs it up to its first wait.
    static RoutineHandle Start(Component* host, Routine routine);
    /// Stops one routine (and the routines it waits for). Unknown or finished handles are ignored.
    static void Stop(RoutineHandle handle);
    /// Stops every routine hosted by the component.
    static void StopAll(const Component* host);
    /// True while the routine has neither finished nor been stopped.
    static bool IsRunning(RoutineHandle handle);
    /// Number of running routines (diagnostics and tests).
    static size_t Count();

    /// Resumes the routines waiting for the next frame, for seconds or for a condition.
    static void RunFramePass();
    /// Resumes the routines waiting for the end of the frame.
    static void RunEndOfFramePass();
    /// Resumes the routines waiting for the physics step.
    static void RunPhysicsPass();
    /// Destroys every routine (a fresh run or a test).
    static void Reset();
};

} // namespace engine
