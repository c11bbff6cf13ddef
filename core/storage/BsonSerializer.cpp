/*
 * Passes the storage's dictionary to StorageJson and back, so BSON files share one document layout
 * with the JSON text.
 */
#include "core/storage/BsonSerializer.h"

#include "core/storage/StorageJson.h"
#include "core/storage/StorageObject.h"

void BsonSerializer::Serialize(const std::any& data, std::vector<uint8_t>& out) const
{
    out = StorageJson::ToBson(StorageObject(data));
}

std::any BsonSerializer::Deserialize(std::span<const uint8_t> bytes) const
{
    return StorageJson::FromBson(bytes);
}
