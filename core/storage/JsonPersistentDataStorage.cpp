/*
 * Saves its dictionary as JSON through the inherited storage, while Json() renders the current
 * in-memory data without reading the file.
 */
#include "core/storage/JsonPersistentDataStorage.h"

#include "core/storage/JsonSerializer.h"
#include "core/storage/StorageJson.h"

JsonPersistentDataStorage::JsonPersistentDataStorage(std::string path)
    : PersistentDataStorage(std::move(path), std::make_shared<JsonSerializer>())
{
}

std::string JsonPersistentDataStorage::Json() const
{
    return StorageJson::ToText(Data());
}
