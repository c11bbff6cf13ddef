/*
 * Maps the currencies and counters to fixed keys of the persistent storage through
 * CommonDataStorageExtension. A getter reads an absent key as 0. Each setter uses the key and
 * number type of its getter, so a pair must change together, and a renamed key no longer finds
 * values saved under the old one.
 */
#include "core/storage/AbstractDataStorage.h"

#include "core/storage/CommonDataStorageExtension.h"

using Ext = CommonDataStorageExtension;

AbstractDataStorage::AbstractDataStorage(std::string path, std::shared_ptr<ISerializer> serializer)
    : PersistentDataStorage(std::move(path), std::move(serializer))
{
    // The base is built first, so this sees what it loaded. A virtual call in a constructor stays
    // in this class, so a subclass override of Level is not used here.
    if (Level() == 0)
        SetLevel(1);
}

double AbstractDataStorage::Gold() const
{
    return Ext::Get<double>(*this, "__gold__", 0);
}

void AbstractDataStorage::SetGold(double value)
{
    Ext::SetDouble(*this, "__gold__", value);
}

double AbstractDataStorage::Diamond() const
{
    return Ext::Get<double>(*this, "__diamond__", 0);
}

void AbstractDataStorage::SetDiamond(double value)
{
    Ext::SetDouble(*this, "__diamond__", value);
}

int AbstractDataStorage::Level() const
{
    return Ext::Get<int>(*this, "__level__", 0);
}

void AbstractDataStorage::SetLevel(int value)
{
    Ext::SetInt(*this, "__level__", value);
}

double AbstractDataStorage::XP() const
{
    return Ext::Get<double>(*this, "__xp__", 0);
}

void AbstractDataStorage::SetXP(double value)
{
    Ext::SetDouble(*this, "__xp__", value);
}

int64_t AbstractDataStorage::Taps() const
{
    return Ext::Get<int64_t>(*this, "__taps__", 0);
}

void AbstractDataStorage::SetTaps(int64_t value)
{
    Ext::SetLong(*this, "__taps__", value);
}
