#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace TamselExtra
{

/// A value of any ordered type, kept with its own ordering; may be empty.
class ComparableValue
{
  public:
    ComparableValue() = default;

    template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, ComparableValue>) ComparableValue(T value)
        : m_holder(std::make_shared<const Typed<std::decay_t<T>>>(std::move(value)))
    {
    }

    bool HasValue() const { return m_holder != nullptr; }

    /// The value when it is exactly a T, else null.
    template <typename T> const T* As() const
    {
        const auto* typed = dynamic_cast<const Typed<T>*>(m_holder.get());
        return typed ? &typed->value : nullptr;
    }

    /// Negative, 0 or positive by the value's own ordering; 0 when either side is empty or the
    /// two hold different types.
    int CompareTo(const ComparableValue& other) const
    {
        if (!m_holder || !other.m_holder)
            return 0;
        return m_holder->CompareTo(*other.m_holder);
    }

  private:
    struct Holder
    {
        virtual ~Holder() = default;
        virtual int CompareTo(const Holder& other) const = 0;
    };

    template <typename T> struct Typed final : Holder
    {
        explicit Typed(T v) : value(std::move(v)) {}

        int CompareTo(const Holder& other) const override
        {
            const auto* same = dynamic_cast<const Typed*>(&other);
            if (!same)
                return 0;
            if (value < same->value)
                return -1;
            return same->value < value ? 1 : 0;
        }

        T value;
    };

    std::shared_ptr<const Holder> m_holder;
};

} // namespace TamselExtra
