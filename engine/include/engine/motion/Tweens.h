#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{

class Transform;

/// How a rotation tween reaches Euler angles.
enum class RotateMode
{
    Fast,     ///< the shortest way to the end angles (each axis turns at most 180 degrees)
    FullTurns ///< the angles are interpolated as given: 360 is a full turn (relative tweens always are)
};

/// How a path tween connects its points.
enum class PathType
{
    Linear,    ///< straight segments
    CatmullRom ///< a smooth curve through every point
};

/// The tween runner: creates tweens, advances them once per frame (FrameStage::Tweens, scaled and
/// unscaled), and finds them by id or target. Every creation returns a shared handle; the runner keeps
/// the tween until it completes or is killed. Transform shortcuts set the transform as the target.
/// Main thread only.
class Tweens
{
  public:
    /// Ease of a new tween unless it sets one (a quick start and a soft landing).
    static constexpr Ease DefaultEase = Ease::OutQuad;

    /// Moves the world position to `end` over `duration` seconds.
    static TweenPtr Move(Transform* transform, Vector3 end, float duration);
    /// Moves the local position to `end`.
    static TweenPtr LocalMove(Transform* transform, Vector3 end, float duration);
    /// Turns the world rotation to Euler angles (degrees).
    static TweenPtr Rotate(Transform* transform, Vector3 endEuler, float duration,
                           RotateMode mode = RotateMode::Fast);
    /// Turns the local rotation to Euler angles (degrees).
    static TweenPtr LocalRotate(Transform* transform, Vector3 endEuler, float duration,
                                RotateMode mode = RotateMode::Fast);
    /// Scales the local scale to `end`.
    static TweenPtr Scale(Transform* transform, Vector3 end, float duration);
    /// Scales the local scale to a uniform factor.
    static TweenPtr Scale(Transform* transform, float end, float duration);
    /// Jumps the world position to `end`: `jumps` hops of `power` units of height over `duration`.
    static TweenPtr Jump(Transform* transform, Vector3 end, float power, int jumps, float duration);
    /// Jumps the local position to `end`.
    static TweenPtr LocalJump(Transform* transform, Vector3 end, float power, int jumps, float duration);
    /// Moves the world position along points (the current position is the first), at even speed.
    static TweenPtr Path(Transform* transform, std::vector<Vector3> points, float duration,
                         PathType type = PathType::Linear);
    /// Moves the local position along points.
    static TweenPtr LocalPath(Transform* transform, std::vector<Vector3> points, float duration,
                              PathType type = PathType::Linear);

    /// Tweens any float through a getter and a setter.
    static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration);
    /// Tweens any 2-vector.
    static TweenPtr To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                       float duration);
    /// Tweens any 3-vector.
    static TweenPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration);
    /// Tweens any colour (all four channels).
    static TweenPtr To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration);
    /// Tweens only the alpha of a colour, keeping red, green and blue as the getter gives them.
    static TweenPtr ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                            float duration);

    /// Calls `callback` after `delaySeconds` (scaled time unless `unscaled`); a tween whose OnComplete
    /// is the call, so it has an id, a target and can be killed like any tween.
    static TweenPtr DelayedCall(float delaySeconds, Tween::Callback callback, bool unscaled = false);
    /// A new empty sequence, owned by the runner.
    static std::shared_ptr<Sequence> NewSequence();
    /// Hands a tween made outside the factories (a ValueTween of another type) to the runner.
    static TweenPtr Add(TweenPtr tween);

    /// Kills the running tweens with this id; with `complete` they jump to their end and run
    /// OnComplete first. Returns how many.
    static int Kill(const TweenId& id, bool complete = false);
    /// Kills the running tweens whose target is this object.
    static int KillTarget(const Object* target, bool complete = false);
    /// Completes the running tweens with this id (end value, OnComplete, OnKill). Returns how many.
    static int Complete(const TweenId& id);
    /// Completes the running tweens whose target is this object.
    static int CompleteTarget(const Object* target);
    /// The running tweens with this id, in creation order.
    static std::vector<TweenPtr> Find(const TweenId& id);
    /// True when a running tween has this id.
    static bool IsTweening(const TweenId& id);
    /// Number of running top-level tweens (sequences count once).
    static size_t ActiveCount();
    /// Kills every tween (with `complete`: completes them first). Scene reloads and tests.
    static void KillAll(bool complete = false);
    /// Drops every tween without any callback and forgets the frame hook (engine reset, tests).
    static void Reset();

    /// Advances every running tween by these seconds of scaled and unscaled time. The frame hook calls
    /// it; benchmarks may call it directly.
    static void UpdateAll(float scaledSeconds, float unscaledSeconds);

  private:
    static TweenPtr Invalid(const char* what);
};

} // namespace engine
