#pragma once

#include "engine/motion/Easing.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class AnimationCurve;
class Sequence;
class Tweens;

/// How a tween with more than one loop plays its later loops.
enum class LoopType
{
    Restart,    ///< every loop plays from the start value to the end value
    Yoyo,       ///< every other loop plays backwards
    Incremental ///< every loop continues from where the last ended (the change is added again)
};

/// A key to find tweens again: an object (by instance id), a name, or both (an object with a name
/// compares as the pair). The empty id matches nothing.
struct TweenId
{
    /// Instance id of the keying object (0 for none); kept after the object is destroyed.
    uint64_t objectId = 0;
    /// Name part of the key (empty for none).
    std::string name;

    TweenId() = default;
    TweenId(const Object* object) : objectId(object ? object->InstanceId() : 0) {}
    TweenId(const char* text) : name(text ? text : "") {}
    TweenId(std::string_view text) : name(text) {}
    TweenId(const std::string& text) : name(text) {}
    TweenId(const Object* object, std::string_view text)
        : objectId(object ? object->InstanceId() : 0), name(text)
    {
    }

    /// True when the id names something.
    bool IsSet() const { return objectId != 0 || !name.empty(); }
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

/// One running interpolation, owned by the tween runner (Tweens) until it completes or is killed; a
/// holder's TweenPtr keeps the object readable afterwards (IsActive() then reads false).
///
/// Timing: a tween waits its delay, then starts (start values are read at that moment, OnStart
/// runs), then advances by the frame's scaled (or unscaled) time times its own time scale. Each
/// update applies the value and runs OnUpdate; at the end OnComplete runs, then OnKill. A tween
/// created before the tween stage of a frame advances in that frame. A tween whose target was
/// destroyed is dropped without running any callback. The default ease is Tweens::DefaultEase
/// (OutQuad); sequences default to Linear.
class Tween : public std::enable_shared_from_this<Tween>
{
  public:
    using Callback = std::function<void()>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Sets a named ease (and for Back the overshoot, for Elastic the amplitude and period).
    Tween& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot,
                   float period = Easing::DefaultPeriod);
    /// Uses a curve as the ease (a copy is kept); the curve is read over its own key range.
    Tween& SetEase(const AnimationCurve& curve);
    /// Seconds (of the tween's clock) to wait before starting; negative counts as 0.
    Tween& SetDelay(float seconds);
    /// Number of loops (1 plays once; 0 counts as 1; -1 loops forever) and how they repeat.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True: advance on unscaled time (ignores the engine's time scale).
    Tween& SetUnscaledTime(bool unscaled = true);
    /// Speed of this tween: 2 plays twice as fast; negative counts as 0.
    Tween& SetTimeScale(float scale);
    /// Sets the id Tweens::Kill and Tweens::Complete look for.
    Tween& SetId(TweenId id);
    /// Sets the target object: when it is destroyed the tween is dropped silently; KillTarget finds it.
    Tween& SetTarget(Object* target);
    /// True: the end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    /// Plays from the given value to the current one: the current value becomes the end and the
    /// given value (an offset from the current one when `relative`) is applied at once.
    Tween& From(bool relative = false);
    /// Runs once when the tween starts (after its delay).
    Tween& OnStart(Callback callback);
    /// Runs after every update of the value.
    Tween& OnUpdate(Callback callback);
    /// Runs once when the last loop ends (also through Complete).
    Tween& OnComplete(Callback callback);
    /// Runs once when the tween leaves the runner: after completion or a kill (not for a dead target).
    Tween& OnKill(Callback callback);

    /// Stops the tween; with `complete` it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end value of the last loop (of the current loop for endless loops), runs
    /// OnComplete and then OnKill. Nothing for a tween that already ended or lives in a sequence.
    void Complete();
    /// Holds the tween where it is until Play.
    void Pause() { m_paused = true; }
    /// Resumes a paused tween.
    void Play() { m_paused = false; }

    /// True until the tween completed or was killed (or its target was destroyed).
    bool IsActive() const { return m_active; }
    /// True while active and not paused.
    bool IsPlaying() const { return m_active && !m_paused; }
    /// True once the last loop ended.
    bool IsComplete() const { return m_complete; }
    /// True once the delay has passed and the tween started.
    bool HasStarted() const { return m_started; }
    /// Seconds of one loop.
    float Duration() const { return m_duration; }
    /// Seconds of all loops without the delay; -1 for endless loops.
    float FullDuration() const;
    /// Seconds played since the delay ended, loops included.
    float Elapsed() const { return m_elapsed; }
    /// Loops finished so far.
    int CompletedLoops() const { return m_completedLoops; }
    /// Seconds of delay.
    float Delay() const { return m_delay; }
    /// Number of loops (-1 endless).
    int Loops() const { return m_loops; }
    /// How loops repeat.
    LoopType GetLoopType() const { return m_loopType; }
    /// The speed multiplier.
    float TimeScale() const { return m_timeScale; }
    /// True when running on unscaled time.
    bool UsesUnscaledTime() const { return m_unscaled; }
    /// The id (empty when none was set).
    const TweenId& Id() const { return m_id; }
    /// The target, or null when none was set or it was destroyed.
    Object* Target() const { return m_target.Get(); }
    /// True when the end value is relative.
    bool IsRelative() const { return m_relative; }
    /// True when this tween is part of a sequence (the sequence drives it).
    bool IsNested() const { return m_parent != nullptr; }

  protected:
    /// `duration` in seconds of one loop (negative counts as 0).
    explicit Tween(float duration);

    /// Reads start values; called once when the tween starts (or at From).
    virtual void OnStartup() {}
    /// Applies the value for an eased factor (0 at the start, 1 at the end of a loop) plus the number of
    /// whole changes an incremental loop has added.
    virtual void ApplyValue(float eased, int increments)
    {
        (void)eased;
        (void)increments;
    }
    /// Places the tween at `position` seconds into loop `loop`; the default eases and applies the value.
    virtual void Render(float position, int loop);
    /// True when the target (or a nested tween's target) was set and is destroyed.
    virtual bool IsTargetGone() const;
    /// True after From was called.
    bool IsFrom() const { return m_from; }
    /// True when From was called with a relative offset.
    bool IsFromRelative() const { return m_fromRelative; }
    /// The blend factor of this tween's ease at a normalised time.
    float EvaluateEase(float t) const;
    /// Runs a callback; a thrown exception is logged, never passed on.
    static void Fire(const Callback& callback);

  private:
    friend class Tweens;
    friend class Sequence;

    bool Update(float deltaSeconds);
    void GotoElapsed(float elapsed, bool nested);
    void GotoFromParent(float time);
    void Initialise();
    void Finish();
    void Drop() { m_active = false; }

    float m_duration = 0.f;
    float m_delay = 0.f;
    float m_delayElapsed = 0.f;
    float m_elapsed = 0.f;
    float m_timeScale = 1.f;
    float m_overshoot = Easing::DefaultOvershoot;
    float m_period = Easing::DefaultPeriod;
    int m_loops = 1;
    int m_completedLoops = 0;
    Ease m_ease = Ease::OutQuad;
    LoopType m_loopType = LoopType::Restart;
    std::shared_ptr<const AnimationCurve> m_curve;
    TweenId m_id;
    Ref<Object> m_target;
    Callback m_onStart;
    Callback m_onUpdate;
    Callback m_onComplete;
    Callback m_onKill;
    Sequence* m_parent = nullptr;
    bool m_active = true;
    bool m_paused = false;
    bool m_unscaled = false;
    bool m_relative = false;
    bool m_from = false;
    bool m_fromRelative = false;
    bool m_delayDone = false;
    bool m_initialised = false;
    bool m_started = false;
    bool m_complete = false;
};

/// Shared handle of a tween; keeps it readable after it ended.
using TweenPtr = std::shared_ptr<Tween>;

} // namespace engine
