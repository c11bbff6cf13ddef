/*
 * Converts between a storage's dictionary and the bytes of its JSON text, leaving the document
 * layout to StorageJson and copying the text without a terminating null.
 */
#include "core/storage/JsonSerializer.h"

#include "core/storage/StorageJson.h"
#include "core/storage/StorageObject.h"

void JsonSerializer::Serialize(const std::any& data, std::vector<uint8_t>& out) const
{
    const std::string text = StorageJson::ToText(StorageObject(data));
    out.assign(text.begin(), text.end());
}

std::any JsonSerializer::Deserialize(std::span<const uint8_t> bytes) const
{
    return StorageJson::FromText(bytes);
}
