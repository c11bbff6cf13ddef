/*
 * Holds the settings, clock and life cycle shared by the tweens. Update consumes the delay and
 * passes elapsed time to GotoElapsed, which initialises on first use, works out the loop, renders
 * and fires the callbacks. Render maps the position through yoyo and ease and hands it to
 * ApplyValue. A nested tween is driven by GotoFromParent instead and stays active at its end,
 * while a free one goes through Finish. Since a callback may end the tween, m_active is tested
 * again after firing.
 */
#include "engine/motion/Tween.h"

#include "engine/content/AnimationCurve.h"
#include "engine/core/Console.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine
{

Tween::Tween(float duration) : m_duration(std::max(0.f, duration)) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease, float overshoot, float period)
{
    m_ease = ease;
    m_overshoot = overshoot;
    m_period = period;
    // EvaluateEase prefers a curve when there is one, so it must be cleared for the new ease to
    // take effect.
    m_curve.reset();
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve)
{
    m_curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    m_delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    // Any negative count is stored as -1 for endless, and 0 becomes one loop.
    m_loops = loops < 0 ? -1 : std::max(1, loops);
    m_loopType = type;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled)
{
    m_unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTimeScale(float scale)
{
    // NaN and infinity become 0, which stops the tween's time instead of spoiling its elapsed
    // value.
    m_timeScale = std::isfinite(scale) ? std::max(0.f, scale) : 0.f;
    return *this;
}

Tween& Tween::SetId(TweenId id)
{
    m_id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Object* target)
{
    m_target = Ref<Object>(target);
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    m_relative = relative;
    return *this;
}

Tween& Tween::From(bool relative)
{
    if (m_initialised || !m_active)
        return *this; // start values are already taken
    // Set before Initialise because OnStartup reads these flags. The start is rendered at once, so
    // the object jumps there without waiting for the delay.
    m_from = true;
    m_fromRelative = relative;
    if (IsTargetGone())
        return *this;
    Initialise();
    Render(0.f, 0);
    return *this;
}

Tween& Tween::OnStart(Callback callback)
{
    m_onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback)
{
    m_onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback)
{
    m_onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback)
{
    m_onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete)
{
    // Nested tweens ignore this call; their sequence decides when they end.
    if (!m_active || m_parent)
        return;
    if (complete)
    {
        Complete();
        return;
    }
    Finish();
}

void Tween::Complete()
{
    if (!m_active || m_parent)
        return;
    if (IsTargetGone())
    {
        Drop();
        return;
    }
    // Keep this alive even when a callback drops the runner's reference.
    auto self = shared_from_this();
    m_delayDone = true;
    float end = m_loops < 0 ? (static_cast<float>(m_completedLoops) + 1.f) * m_duration
                            : static_cast<float>(m_loops) * m_duration;
    // GotoElapsed can't finish an endless tween, so the closing steps are done here. With two
    // loops of 1.5 s behind it, the tween ends at 4.5 s.
    if (m_loops < 0)
    {
        // Endless loops end at the end of the loop they are in.
        const int loop = m_completedLoops;
        if (!m_initialised)
            Initialise();
        if (!m_started)
        {
            m_started = true;
            Fire(m_onStart);
        }
        if (!m_active)
            return;
        Render(m_duration, loop);
        m_elapsed = end;
        m_complete = true;
        Fire(m_onUpdate);
        if (!m_active)
            return;
        Fire(m_onComplete);
        if (m_active)
            Finish();
        return;
    }
    GotoElapsed(end, false);
}

float Tween::FullDuration() const
{
    return m_loops < 0 ? -1.f : m_duration * static_cast<float>(m_loops);
}

float Tween::EvaluateEase(float t) const
{
    return m_curve ? Easing::Evaluate(*m_curve, t) : Easing::Evaluate(m_ease, t, m_overshoot, m_period);
}

void Tween::Fire(const Callback& callback)
{
    if (!callback)
        return;
    // Exceptions are logged and stopped here, so one failing callback doesn't break off the
    // runner's pass over the other tweens.
    try
    {
        callback();
    }
    catch (const std::exception& e)
    {
        Console::LogException(e);
    }
    catch (...)
    {
        Console::LogException("Unknown exception in a tween callback");
    }
}

void Tween::Render(float position, int loop)
{
    // A zero duration goes straight to the end value, which also avoids the division.
    float t = m_duration > 0.f ? std::clamp(position / m_duration, 0.f, 1.f) : 1.f;
    if (m_loopType == LoopType::Yoyo && (loop % 2) == 1)
        t = 1.f - t;
    ApplyValue(EvaluateEase(t), m_loopType == LoopType::Incremental ? loop : 0);
}

bool Tween::IsTargetGone() const
{
    // An id of 0 means no target was set, and such a tween doesn't count as having lost one.
    return m_target.Id() != 0 && m_target.Get() == nullptr;
}

bool Tween::Update(float deltaSeconds)
{
    if (!m_active)
        return false;
    if (IsTargetGone())
    {
        Drop();
        return false;
    }
    if (m_paused)
        return true;
    float dt = deltaSeconds * m_timeScale;
    if (!m_delayDone)
    {
        m_delayElapsed += dt;
        if (m_delayElapsed < m_delay)
            return true;
        // Time beyond the delay is carried into the motion: a delay of 1 s reached at 1.2 s starts
        // the tween 0.2 s in.
        dt = m_delayElapsed - m_delay;
        m_delayDone = true;
    }
    GotoElapsed(m_elapsed + dt, false);
    return m_active;
}

void Tween::Initialise()
{
    m_initialised = true;
    OnStartup();
}

void Tween::GotoElapsed(float elapsed, bool nested)
{
    if (!m_initialised)
        Initialise();
    if (!m_started)
    {
        m_started = true;
        Fire(m_onStart);
        if (!m_active)
            return;
    }
    elapsed = std::max(0.f, elapsed);
    float position = 0.f;
    int loop = 0;
    bool done = false;
    // With three loops of 2 s, elapsed 5 gives loop 2 at position 1. At 6 the floor would give
    // loop 3 at position 0, so the end is fixed at loop 2, position 2.
    if (m_loops >= 0 && (m_duration <= 0.f || elapsed >= m_duration * static_cast<float>(m_loops)))
    {
        done = true;
        loop = m_loops - 1;
        position = m_duration;
        elapsed = m_duration * static_cast<float>(m_loops);
    }
    else if (m_duration > 0.f)
    {
        loop = static_cast<int>(std::floor(elapsed / m_duration));
        position = std::clamp(elapsed - static_cast<float>(loop) * m_duration, 0.f, m_duration);
    }
    m_elapsed = elapsed;
    Render(position, loop);
    m_completedLoops = done ? m_loops : loop;
    Fire(m_onUpdate);
    if (!m_active)
        return;
    if (!done)
    {
        // Allows OnComplete to fire again when a parent plays back from the end and returns;
        // staying at the end doesn't repeat it.
        m_complete = false;
        return;
    }
    if (!m_complete)
    {
        m_complete = true;
        Fire(m_onComplete);
    }
    if (!nested && m_active)
        Finish();
}

void Tween::GotoFromParent(float time)
{
    // Leaves an unstarted tween alone during its delay, so its start values aren't read too early.
    // One already started is held at its beginning.
    if (time < m_delay && !m_started)
        return;
    m_delayDone = time >= m_delay;
    GotoElapsed(time - m_delay, true);
}

void Tween::Finish()
{
    if (!m_active)
        return;
    // Cleared before the callback, so a Kill made inside OnKill returns at once.
    m_active = false;
    Fire(m_onKill);
}

} // namespace engine
