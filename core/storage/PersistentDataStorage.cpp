/*
 * Keeps records as shared pointers among the plain values of one dictionary, changing memory only
 * until Save is called.
 */
#include "core/storage/PersistentDataStorage.h"

#include "core/storage/AbstractPersistentData.h"
#include "core/storage/IDataPersistent.h"

PersistentDataStorage::PersistentDataStorage(std::string path, std::shared_ptr<ISerializer> serializer)
    : DictionaryDataStorage(std::move(path), std::move(serializer))
{
}

void PersistentDataStorage::Store(const IDataPersistent& item)
{
    Data().Set(item.Key(), StorageValue(item.GetPersistentData()));
}

// True for plain values and null records as well, so GetData can still return null for a key that
// is present.
bool PersistentDataStorage::HasData(const std::string& key) const
{
    return Data().ContainsKey(key);
}

void PersistentDataStorage::RemoveData(const std::string& key)
{
    Data().Remove(key);
}

std::shared_ptr<AbstractPersistentData> PersistentDataStorage::GetData(const std::string& key) const
{
    const StorageValue* value = Data().Find(key);
    if (!value)
        return nullptr;
    // The returned pointer shares the stored record, so edits made through it show up in the next
    // save.
    const auto* record = std::get_if<std::shared_ptr<AbstractPersistentData>>(value);
    return record ? *record : nullptr;
}
