/*
 * Abstract read and write access to the balances, level and tap count. It holds no state, so
 * storage and value checks are left to the implementing class.
 */
#pragma once

#include <cstdint>

/// The economy framework's currencies and counters.
class IGameSettings
{
  public:
    virtual ~IGameSettings() = default;
    virtual double Gold() const = 0;
    virtual void SetGold(double value) = 0;
    virtual double Diamond() const = 0;
    virtual void SetDiamond(double value) = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int value) = 0;
    virtual double XP() const = 0;
    virtual void SetXP(double value) = 0;
    virtual int64_t Taps() const = 0;
    virtual void SetTaps(int64_t value) = 0;
};
