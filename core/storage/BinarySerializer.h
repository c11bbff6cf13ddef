#pragma once

#include "core/storage/ISerializer.h"

/// The runtime's binary object-graph format (MS-NRBF) of a storage dictionary: the Dictionary<string,
/// object> as the root, boxed primitives, texts, colours and vectors, and persisted records by class name.
class BinarySerializer : public ISerializer
{
  public:
    /// Library name written into the class records of the game's own types.
    static constexpr const char* Library = "Craftball, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    void Serialize(const std::any& data, std::vector<uint8_t>& out) const override;
    /// A StorageDictionary, or an empty value when the root is another class.
    std::any Deserialize(std::span<const uint8_t> bytes) const override;
};
