#pragma once

#include <functional>

namespace engine
{

/// Hook points of the frame where engine modules (input, physics, tweens, rendering) plug in.
enum class FrameStage
{
    Input,           ///< 1. the driver's events become this frame's input state
    PhysicsWorld,    ///< 4b. one physics world step (once per fixed step)
    PhysicsContacts, ///< 4c. contact and trigger callbacks of that step
    Tweens,          ///< 6a. tweens, scaled and unscaled
    Animators,       ///< 6b. animators: state advance, animation events
    Render,          ///< 8. cameras, canvases, image effects, present or screenshot
    EndOfFrame,      ///< 9b. after the end-of-frame routines
    Count
};

/// The frame loop. One call of Step runs one frame in this order, which game code may rely on:
///  1. Input: FrameStage::Input hooks; main-thread posts (messages from other threads) are run.
///  2. Time: the clock advances (virtual: exactly 1/Application::TargetFrameRate(); real: measured), scaled =
///  unscaled x scale.
///  3. First-frame callbacks (OnStart) of components that have not had theirs, in creation order.
///  4. Physics steps: while the accumulated scaled time holds a fixed step: a. OnPhysicsStep of started
///     components, b. the world step, c. contact and trigger callbacks, d. routines waiting for the
///     physics step. A time scale of 0 steps nothing.
///  5. First-frame callbacks of components created since 3; then OnUpdate of started components in
///     creation order; then routines waiting for the next frame, for seconds or for a condition.
///  6. Tweens, then animators.
///  7. OnLateUpdate of started components.
///  8. Render.
///  9. Routines waiting for the end of the frame; then FrameStage::EndOfFrame hooks.
/// 10. Deferred destruction (children with their parents), then pending scene loads; a finished
///     asynchronous load activates here.
///
/// Object lifecycle rules:
/// - Creating an object or adding a component runs OnCreate at once and then OnEnable when the object
///   is active in the hierarchy (deferred until the end of a content construction, see SceneObject).
///   An object created inactive gets OnCreate/OnEnable when it first becomes active.
/// - A component created during a frame gets OnStart before its first OnUpdate: in the same frame
///   when it exists before step 5 begins, otherwise in the next frame's step 3.
/// - Activation walks parents before children and components in order (OnEnable); deactivation runs
///   OnDisable in the same order and stops the routines of the components that become inactive.
/// - Disabling a component runs OnDisable and stops its per-frame calls; its routines keep running.
/// - Destroy takes effect at step 10 (or after its delay); the object reads as alive until then.
///   Destroying an object walks its hierarchy parent first, components in order: OnDisable for every
///   enabled component of an active object, then OnDestroy for every component whose OnCreate ran;
///   its routines stop and every checked reference to it reads as null.
/// - Components added, objects activated or destroyed inside a callback are safe: the lists walked by
///   the passes are index-based over the state at the pass start; new components join the next pass.
/// - Pause and focus go to every created component of the active objects of the loaded scenes.
class Engine
{
  public:
    using Hook = std::function<void()>;

    /// Runs one frame (see the order above).
    static void Step();
    /// Adds a hook at a stage; hooks of one stage run in ascending order, then in adding order.
    /// Returns an id for RemoveHook.
    static int AddHook(FrameStage stage, Hook hook, int order = 0);
    /// Removes a hook added by AddHook.
    static void RemoveHook(int id);

    /// Queues work for the main thread from any thread; run at the start of the next frame (step 1).
    static void PostToMainThread(std::function<void()> work);

    /// Sends pause (true) or resume (false) to every component.
    static void SetPaused(bool paused);
    /// True while paused.
    static bool IsPaused();
    /// Sends focus gained or lost to every component.
    static void SetFocused(bool focused);

    /// Quits: pause(true) first, so the pause save is the last write; then every scene is unloaded.
    static void Shutdown();
    /// Back to the state at start-up: scenes, objects, routines, hooks, time and posts cleared (tests).
    static void Reset();

    /// Number of components the frame loop tracks (diagnostics, benchmarks).
    static size_t ComponentCount();
};

} // namespace engine
