/*
 * Appends records and primitive values to the caller's byte vector and hands out the numbers that
 * identify objects in it. Objects, reserved blocks, libraries and inline values all draw on one
 * counter, so the order of the id calls decides the numbers. The last key and its id are shared
 * state: ObjectId reads them to spot a repeat, while FreshIds and LibraryId reset the key so that
 * the next lookup counts as a new one.
 */
#include "engine/serialization/NrbfRecordWriter.h"

#include "serialization/NrbfWire.h"

#include <climits>

namespace engine
{

NrbfRecordWriter::NrbfRecordWriter(std::vector<uint8_t>& out, size_t reserve) : m_out(out)
{
    m_out.reserve(m_out.size() + reserve);
}

// A key equal to the previous one costs no number, but another lookup uses one up even if its key
// already has an id. With the counter at 1, the keys 5, 7, 5, 9 give 1, 2, 1, 4.
int32_t NrbfRecordWriter::ObjectId(uint32_t key, bool& isNew)
{
    if (key == m_previousKey)
    {
        isNew = false;
        return m_previousId;
    }
    const int32_t candidate = m_currentId < INT32_MAX ? m_currentId++ : INT32_MAX;
    if (key >= m_ids.size())
        m_ids.resize(static_cast<size_t>(key) + 1, 0);
    // Zero marks a key without an id, which is why the table grows with zeros.
    int32_t& id = m_ids[key];
    isNew = id == 0;
    if (isNew)
        id = candidate;
    m_previousKey = key;
    m_previousId = id;
    return id;
}

int32_t NrbfRecordWriter::FreshIds(int32_t count)
{
    const int32_t first = m_currentId;
    if (count <= 0)
        return first;
    m_currentId = count > INT32_MAX - m_currentId ? INT32_MAX : m_currentId + count;
    // The last of them is the previous lookup now, and no later lookup repeats it.
    m_previousKey = INT64_MIN;
    return first;
}

int32_t NrbfRecordWriter::LibraryId()
{
    const int32_t id = m_currentId < INT32_MAX ? m_currentId++ : INT32_MAX;
    // A library lookup is never the previous object's repeat.
    m_previousKey = INT64_MIN;
    return id;
}

int32_t NrbfRecordWriter::InlineId()
{
    return -(m_currentId < INT32_MAX ? m_currentId++ : INT32_MAX);
}

void NrbfRecordWriter::Int32(int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                              static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    Bytes(bytes, 4);
}

void NrbfRecordWriter::Single(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    Int32(static_cast<int32_t>(bits));
}

// Repaired text is well-formed, so the call to itself goes one level deep at most.
void NrbfRecordWriter::String(std::string_view given)
{
    if (!nrbfwire::IsUtf8(given))
    {
        const std::string repaired = nrbfwire::ToUtf8(given);
        String(repaired);
        return;
    }
    auto length = static_cast<uint32_t>(given.size());
    while (length >= 0x80)
    {
        Byte(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    Byte(static_cast<uint8_t>(length));
    Bytes(given.data(), given.size());
}

void NrbfRecordWriter::Reference(int32_t id)
{
    Byte(static_cast<uint8_t>(nrbfwire::Record::MemberReference));
    Int32(id);
}

void NrbfRecordWriter::Nulls(int32_t count)
{
    if (count <= 0)
        return;
    if (count == 1)
        Byte(static_cast<uint8_t>(nrbfwire::Record::ObjectNull));
    else if (count < 256)
    {
        Byte(static_cast<uint8_t>(nrbfwire::Record::ObjectNullMultiple256));
        Byte(static_cast<uint8_t>(count));
    }
    else
    {
        Byte(static_cast<uint8_t>(nrbfwire::Record::ObjectNullMultiple));
        Int32(count);
    }
}

} // namespace engine
