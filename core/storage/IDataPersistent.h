#pragma once

#include <memory>
#include <string>

class AbstractPersistentData;

/// An object kept in a persistent storage under its key.
class IDataPersistent
{
  public:
    virtual ~IDataPersistent() = default;
    virtual std::string Key() const = 0;
    /// A new record of the object's state.
    virtual std::shared_ptr<AbstractPersistentData> GetPersistentData() const = 0;
    virtual void BindPersistentData(const std::shared_ptr<AbstractPersistentData>& data) = 0;
};
