#pragma once

#include "engine/serialization/NrbfGraph.h"

#include <cstdint>
#include <string>
#include <string_view>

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

/// Length of the well-formed UTF-8 sequence at `at` (no overlong forms, no surrogates, at most
/// U+10FFFF), or 0 when the bytes there are not one.
inline size_t Utf8SequenceLength(std::string_view text, size_t at)
{
    const auto lead = static_cast<uint8_t>(text[at]);
    if (lead < 0x80)
        return 1;
    size_t extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0)
        extra = 1, c = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, c = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, c = lead & 0x07;
    else
        return 0;
    if (text.size() - at <= extra)
        return 0;
    for (size_t k = 1; k <= extra; ++k)
    {
        const auto next = static_cast<uint8_t>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return extra + 1;
}

/// True when the whole text is well-formed UTF-8.
inline bool IsUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();)
    {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

/// The text with every byte that starts no well-formed sequence replaced by U+FFFD, as other writers
/// of the format encode such text.
inline std::string ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
        {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace engine::nrbfwire
