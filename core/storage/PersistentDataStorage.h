/*
 * Joins the dictionary storage, which owns the data and the file handling, with the record
 * interface, so that one object serves callers of either base. Both bases declare Save() and
 * Clear(), and a single override here answers for both.
 */
#pragma once

#include "core/storage/DictionaryDataStorage.h"
#include "core/storage/IPersistentDataStorage.h"

/// A dictionary storage of persisted records and plain values, by key.
class PersistentDataStorage : public DictionaryDataStorage<std::string, StorageValue>,
                              public IPersistentDataStorage
{
  public:
    PersistentDataStorage(std::string path, std::shared_ptr<ISerializer> serializer);

    using DataStorage::Save;
    // Declaring this overload would hide the base's Save(path) and Save(newData), hence the using
    // declaration above.
    bool Save() override { return DataStorage::Save(); }
    void Clear() override { DictionaryDataStorage::Clear(); }

    void Store(const IDataPersistent& item) override;
    bool HasData(const std::string& key) const override;
    void RemoveData(const std::string& key) override;
    std::shared_ptr<AbstractPersistentData> GetData(const std::string& key) const override;
};
