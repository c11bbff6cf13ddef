#pragma once

#include <memory>
#include <string>

class AbstractPersistentData;
class IDataPersistent;

/// A storage of persisted records by key.
class IPersistentDataStorage
{
  public:
    virtual ~IPersistentDataStorage() = default;
    /// Stores the item's record under its key, replacing an older one.
    virtual void Store(const IDataPersistent& item) = 0;
    virtual bool HasData(const std::string& key) const = 0;
    virtual void RemoveData(const std::string& key) = 0;
    /// The record under the key, or null when absent or not a record.
    virtual std::shared_ptr<AbstractPersistentData> GetData(const std::string& key) const = 0;
    virtual void Clear() = 0;
    virtual bool Save() = 0;
};
