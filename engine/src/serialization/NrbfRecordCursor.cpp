/*
 * Reads fixed fields one after another from a byte span, with a failure flag that stays set. A
 * read that would pass the end, or that finds a bad value, clears m_ok; from then on reads yield
 * zero or empty results and the position stays put. A caller can therefore make a series of reads
 * and test for failure once at the end.
 */
#include "engine/serialization/NrbfRecordCursor.h"

#include "serialization/NrbfWire.h"

#include <cstring>

namespace engine
{

uint8_t NrbfRecordCursor::Byte()
{
    if (!m_ok || m_at >= m_data.size())
    {
        m_ok = false;
        return 0;
    }
    return m_data[m_at++];
}

int32_t NrbfRecordCursor::Int32()
{
    const std::span<const uint8_t> bytes = Bytes(4);
    // Four bytes were asked for, so an empty span can only mean failure; indexing it would be out
    // of bounds.
    if (bytes.empty())
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 |
                                static_cast<uint32_t>(bytes[3]) << 24);
}

float NrbfRecordCursor::Single()
{
    const auto bits = static_cast<uint32_t>(Int32());
    float value = 0;
    // Copies the bit pattern, since a cast would convert the integer's numeric value.
    std::memcpy(&value, &bits, 4);
    return value;
}

bool NrbfRecordCursor::Bool()
{
    const uint8_t value = Byte();
    if (value > 1)
        m_ok = false;
    return value == 1;
}

std::string NrbfRecordCursor::String()
{
    // The length in 7-bit groups, low group first, at most five of them.
    uint32_t length = 0;
    for (int group = 0; group < 5; ++group)
    {
        const uint8_t b = Byte();
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
        if ((b & 0x80) == 0)
            break;
        // A fifth group that still announces another is refused.
        if (group == 4)
            m_ok = false;
    }
    if (!m_ok || length > Remaining())
    {
        m_ok = false;
        return std::string();
    }
    const std::span<const uint8_t> bytes = Bytes(length);
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!nrbfwire::IsUtf8(text))
    {
        m_ok = false;
        return std::string();
    }
    return text;
}

std::span<const uint8_t> NrbfRecordCursor::Bytes(size_t size)
{
    if (!m_ok || size > Remaining())
    {
        m_ok = false;
        return {};
    }
    const std::span<const uint8_t> bytes = m_data.subspan(m_at, size);
    m_at += size;
    return bytes;
}

void NrbfRecordCursor::Expect(std::span<const uint8_t> expected)
{
    const std::span<const uint8_t> bytes = Bytes(expected.size());
    // An empty expectation matches without calling memcmp, whose pointers must be valid even for
    // size 0.
    if (m_ok && !expected.empty() && std::memcmp(bytes.data(), expected.data(), expected.size()) != 0)
        m_ok = false;
}

void NrbfRecordCursor::ExpectByte(uint8_t expected)
{
    // After an earlier failure Byte gives 0, which may equal `expected`, but the flag is already
    // cleared and stays so.
    if (Byte() != expected)
        m_ok = false;
}

} // namespace engine
