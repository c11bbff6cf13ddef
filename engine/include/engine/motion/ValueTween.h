#pragma once

#include "engine/motion/Tween.h"

#include <functional>
#include <utility>

namespace engine
{

/// A tween of any value type with +, - and * float (float, vectors, colours) through a getter and a
/// setter. The getter is read when the tween starts; the setter runs on every update. Callers that
/// capture an object in the functions should set it as the target so a destroyed object stops it.
template <typename T> class ValueTween : public Tween
{
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    /// Tweens from the getter's value at the start to `end` over `duration` seconds.
    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), m_get(std::move(getter)), m_set(std::move(setter)), m_end(end)
    {
    }

    /// Value read when the tween started (valid once started).
    const T& StartValue() const { return m_start; }
    /// Change applied over one loop (valid once started).
    const T& Change() const { return m_change; }

  protected:
    void OnStartup() override
    {
        const T current = m_get ? m_get() : T{};
        if (IsFrom())
        {
            m_start = IsFromRelative() ? current + m_end : m_end;
            m_change = current - m_start;
        }
        else
        {
            m_start = current;
            m_change = IsRelative() ? m_end : m_end - current;
        }
    }

    void ApplyValue(float eased, int increments) override
    {
        if (m_set)
            m_set(m_start + m_change * (eased + static_cast<float>(increments)));
    }

    Getter m_get;
    Setter m_set;
    T m_end{};
    T m_start{};
    T m_change{};
};

} // namespace engine
