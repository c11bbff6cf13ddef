#pragma once

#include "core/pool/ObjPooler.h"
#include "engine/math/Vector3.h"

/// A pooled flying coin: a one-second curved flight from p0 to p1, then back to the pool.
class MoneyFlyer : public ObjPooler
{
  public:
    /// Seconds of one flight.
    static constexpr float FlightSeconds = 1.f;

    /// Turns the coin by a random whole angle, places it at p0, switches it on and flies it along a
    /// curve through a sideways-shifted midpoint to p1; it switches itself off at the end.
    void StartFly(engine::Vector3 p0, engine::Vector3 p1);
};
