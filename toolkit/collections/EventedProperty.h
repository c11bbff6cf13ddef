#pragma once

#include "toolkit/collections/Notification.h"

#include <functional>
#include <utility>

namespace TamselExtra
{

/// An observable view over a getter and a setter owned by someone else: every write notifies once,
/// even without a setter.
template <typename T> class EventedProperty
{
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    EventedProperty() = default;
    EventedProperty(Getter getter, Setter setter)
    {
        Get(std::move(getter));
        Set(std::move(setter));
    }

    EventedProperty& Get(Getter gt)
    {
        m_getter = std::move(gt);
        return *this;
    }

    EventedProperty& Set(Setter st)
    {
        m_setter = std::move(st);
        return *this;
    }

    /// The getter's result, or the default value without a getter.
    T value() const { return m_getter ? m_getter() : T(); }

    void SetValue(const T& value)
    {
        if (m_setter)
            m_setter(value);
        if (OnValueChanged.HasSubscribers())
            OnValueChanged.Raise();
    }

    Notification OnValueChanged;

  private:
    Getter m_getter;
    Setter m_setter;
};

} // namespace TamselExtra
