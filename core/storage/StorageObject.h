#pragma once

#include "core/storage/StorageValue.h"

#include <any>
#include <stdexcept>

/// The dictionary a serializer was handed (as a const pointer or a value); throws for anything else.
inline const StorageDictionary& StorageObject(const std::any& data)
{
    if (const auto* pointer = std::any_cast<const StorageDictionary*>(&data); pointer && *pointer)
        return **pointer;
    if (const auto* value = std::any_cast<StorageDictionary>(&data))
        return *value;
    throw std::invalid_argument("the serializer writes string-keyed dictionaries only");
}
