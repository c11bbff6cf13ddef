/*
 * Saves its dictionary as BSON through the inherited storage, while Json() renders the same
 * in-memory data, unsaved changes included, as text.
 */
#include "core/storage/BsonPersistentDataStorage.h"

#include "core/storage/BsonSerializer.h"
#include "core/storage/StorageJson.h"

BsonPersistentDataStorage::BsonPersistentDataStorage(std::string path)
    : PersistentDataStorage(std::move(path), std::make_shared<BsonSerializer>())
{
}

std::string BsonPersistentDataStorage::Json() const
{
    return StorageJson::ToText(Data());
}
