#pragma once

#include "engine/object/Object.h"

#include <cstdint>

namespace engine
{

/// A checked reference to an object that may be destroyed while the reference is held: it reads as
/// null once the target is gone. Raw pointers are for same-frame use only.
template <typename T> class Ref
{
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_ptr(target), m_id(target ? static_cast<const Object*>(target)->InstanceId() : 0) {}

    /// The target, or null when it was never set or is destroyed.
    T* Get() const { return m_id != 0 && Object::IsAlive(m_id) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// Instance id of the target as set (kept after the target is destroyed).
    uint64_t Id() const { return m_id; }
    void Reset() { m_ptr = nullptr, m_id = 0; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    T* m_ptr = nullptr;
    uint64_t m_id = 0;
};

} // namespace engine
