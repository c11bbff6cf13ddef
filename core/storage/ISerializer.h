#pragma once

#include <any>
#include <cstdint>
#include <span>
#include <vector>

/// Turns a storage's object (given as a const pointer to it) into bytes and back. Both directions throw
/// (std::exception) on failure; a stream holding an object of another type deserialises to that type or to an
/// empty value.
class ISerializer
{
  public:
    virtual ~ISerializer() = default;
    virtual void Serialize(const std::any& data, std::vector<uint8_t>& out) const = 0;
    virtual std::any Deserialize(std::span<const uint8_t> bytes) const = 0;
};
