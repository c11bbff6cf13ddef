#pragma once

#include "engine/serialization/NrbfGraph.h"

#include <cstdint>

namespace engine::nrbfwire
{

/// Record type codes on the wire.
enum class Record : uint8_t
{
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

/// Array shape codes of a BinaryArray record; only Single is produced or accepted.
constexpr uint8_t kBinaryArraySingle = 0;

/// Bytes of a fixed-size primitive on the wire; 0 for Char and Decimal, whose length varies.
inline int FixedSize(NrbfPrimitiveType type)
{
    switch (type)
    {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte:
        return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
        return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single:
        return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime:
        return 8;
    default:
        return 0;
    }
}

} // namespace engine::nrbfwire
