#pragma once

#include "engine/math/Vector3.h"

namespace TamselExtra::Pathings
{

/// A control point with handles (data only: nothing evaluates it).
class ComplexControlPoint
{
  public:
    enum class HandleType
    {
        None = 0,
        Free = 1
    };

    engine::Vector3 _position;
    engine::Vector3 _prevHandle;
    engine::Vector3 _nextHandle;
    HandleType prevHandleType = HandleType::None;
    HandleType nextHandleType = HandleType::None;

    engine::Vector3 Position() const { return _position; }
    void SetPosition(engine::Vector3 v) { _position = v; }
    /// The handle when its type is not None, else the zero vector; the setter always stores.
    engine::Vector3 PrevHandle() const
    {
        return prevHandleType != HandleType::None ? _prevHandle : engine::Vector3();
    }
    void SetPrevHandle(engine::Vector3 v) { _prevHandle = v; }
    engine::Vector3 NextHandle() const
    {
        return nextHandleType != HandleType::None ? _nextHandle : engine::Vector3();
    }
    void SetNextHandle(engine::Vector3 v) { _nextHandle = v; }
};

} // namespace TamselExtra::Pathings
