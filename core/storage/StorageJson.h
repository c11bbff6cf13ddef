#pragma once

#include "core/storage/StorageValue.h"

#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// JSON and BSON forms of a storage dictionary with a type name on every object: "$type" first, the
/// dictionary's own type on the root, "Name, Library" on records, colours and vectors. Integers read back
/// as 64-bit and fractions as doubles, as the JSON library of the original runtime reads them.
class StorageJson
{
  public:
    /// Library name written in "$type" texts of the game's own types.
    static constexpr const char* Library = "Craftball";
    /// The dictionary's "$type".
    static constexpr const char* DictionaryType = "System.Collections.Generic.Dictionary`2[[System.String, "
                                                  "mscorlib],[System.Object, mscorlib]], mscorlib";

    /// UTF-8 JSON text, indented by two spaces. Throws on a text that is not UTF-8.
    static std::string ToText(const StorageDictionary& data);
    /// BSON bytes of the same document.
    static std::vector<uint8_t> ToBson(const StorageDictionary& data);
    /// A StorageDictionary, or an empty value when the root names another type. Throws on damage.
    static std::any FromText(std::span<const uint8_t> text);
    static std::any FromBson(std::span<const uint8_t> bytes);
};
