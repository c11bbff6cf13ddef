#pragma once

#include "toolkit/collections/Notification.h"
#include "toolkit/helpers/BigInteger.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace TamselExtra
{

/// A stored value that raises `OnValueChanged` once after every write, with no equality test.
/// Construction and reading never notify.
template <typename T> class EventedValue
{
  public:
    EventedValue() = default;
    explicit EventedValue(T value) : m_value(std::move(value)) {}

    const T& value() const { return m_value; }

    /// Stores the value, then notifies (also when it equals the value held).
    void SetValue(T value)
    {
        m_value = std::move(value);
        if (OnValueChanged.HasSubscribers())
            OnValueChanged.Raise();
    }

    /// Subscribes `callback` and returns this object, so creation and subscription chain.
    EventedValue& AddCallback(const Notification::Callback& callback)
    {
        OnValueChanged.Subscribe(callback);
        return *this;
    }

    /// Subscribes a function that will not be unsubscribed.
    EventedValue& AddCallback(std::function<void()> callback)
    {
        OnValueChanged.Subscribe(std::move(callback));
        return *this;
    }

    operator const T&() const { return m_value; }

    /// Raised after every write; not part of the stored state.
    Notification OnValueChanged;

  private:
    T m_value{};
};

/// Concrete kinds for the value types that stand as content fields.
class EventedInt : public EventedValue<int32_t>
{
  public:
    using EventedValue::EventedValue;
};

class EventedLong : public EventedValue<int64_t>
{
  public:
    using EventedValue::EventedValue;
};

class EventedFloat : public EventedValue<float>
{
  public:
    using EventedValue::EventedValue;
};

class EventedDouble : public EventedValue<double>
{
  public:
    using EventedValue::EventedValue;
};

class EventedBool : public EventedValue<bool>
{
  public:
    using EventedValue::EventedValue;
};

class EventedString : public EventedValue<std::string>
{
  public:
    using EventedValue::EventedValue;
};

class EventedBigInt : public EventedValue<BigInteger>
{
  public:
    using EventedValue::EventedValue;
};

} // namespace TamselExtra
