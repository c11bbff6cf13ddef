#pragma once

#include "engine/object/Component.h"

#include <functional>

class ObjPooler;

namespace pool_detail
{
/// What the pool asks of a pooled object: to report when it is switched on and off.
class IObjPooler
{
  public:
    using Callback = std::function<void(ObjPooler* obj)>;
    virtual ~IObjPooler() = default;
    virtual void SetEvent(Callback onActive, Callback onInActive) = 0;
};
} // namespace pool_detail

/// Base of the objects the pool hands out: they switch themselves on and off and tell the pool.
class ObjPooler : public engine::Component, public pool_detail::IObjPooler
{
  public:
    using IObjPooler = pool_detail::IObjPooler;

    /// Stores both callbacks, replacing earlier ones.
    void SetEvent(Callback onActive, Callback onInactive) override;
    /// Switches the object off, then calls onInactive.
    virtual void Inactive();
    /// Switches the object on, then calls onAcitve.
    virtual void Active();

    /// Called after the object was switched on; set by the pool.
    Callback onAcitve;
    /// Called after the object was switched off; set by the pool.
    Callback onInactive;
};
