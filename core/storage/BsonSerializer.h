#pragma once

#include "core/storage/ISerializer.h"

/// BSON with type names on every object and collection.
class BsonSerializer : public ISerializer
{
  public:
    void Serialize(const std::any& data, std::vector<uint8_t>& out) const override;
    std::any Deserialize(std::span<const uint8_t> bytes) const override;
};
