#pragma once

#include "core/storage/IGameSettings.h"
#include "core/storage/PersistentDataStorage.h"

/// A persistent storage of the economy framework's currencies and counters, as plain numbers under
/// "__level__", "__gold__", "__diamond__", "__xp__" and "__taps__". Setters change memory only.
class AbstractDataStorage : public PersistentDataStorage, public IGameSettings
{
  public:
    /// Loads, then turns a stored (or absent) level of 0 into 1.
    AbstractDataStorage(std::string path, std::shared_ptr<ISerializer> serializer);

    double Gold() const override;
    void SetGold(double value) override;
    double Diamond() const override;
    void SetDiamond(double value) override;
    int Level() const override;
    void SetLevel(int value) override;
    double XP() const override;
    void SetXP(double value) override;
    int64_t Taps() const override;
    void SetTaps(int64_t value) override;
};
