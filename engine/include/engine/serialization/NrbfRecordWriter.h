#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine
{

/// Writes records of the binary object-graph format straight into a byte buffer, for codecs of one fixed
/// layout that skip building a graph. It keeps the standard formatter's object-id counter, so a codec that
/// looks its objects up in the order `NrbfWriter` would writes the same bytes.
class NrbfRecordWriter
{
  public:
    /// Appends to `out` (kept as it is); `reserve` bytes are made room for at once.
    NrbfRecordWriter(std::vector<uint8_t>& out, size_t reserve);

    /// The id of the object under `key` (a dense number of the caller's, from 0): every lookup that is
    /// not a repeat of the previous one uses up a number, even for an object that has its id already,
    /// as the formatter's does. `isNew` tells whether this lookup gave the object its id.
    int32_t ObjectId(uint32_t key, bool& isNew);
    /// Ids for `count` objects each looked up once, one after another, and never again (the elements of
    /// a long array, say): the first id, the others following it. Their keys need no table.
    int32_t FreshIds(int32_t count);
    /// A fresh id for a library record (libraries never repeat a lookup).
    int32_t LibraryId();
    /// The id of a value type written inline where its own type is declared: the next number negated,
    /// taken without a lookup (the previous object stays the one a repeat would match).
    int32_t InlineId();

    /// One byte.
    void Byte(uint8_t value) { m_out.push_back(value); }
    /// A little-endian 32-bit integer.
    void Int32(int32_t value);
    /// A 32-bit float by its bits.
    void Single(float value);
    /// Raw bytes.
    void Bytes(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_out.insert(m_out.end(), bytes, bytes + size);
    }
    /// A length-prefixed text; bytes that are not UTF-8 go out as the replacement character, as the
    /// graph writer sends them.
    void String(std::string_view text);
    /// A reference record to the object id.
    void Reference(int32_t id);
    /// A run of null slots in the formatter's collapsed form (nothing for 0).
    void Nulls(int32_t count);

  private:
    std::vector<uint8_t>& m_out;
    std::vector<int32_t> m_ids;
    int32_t m_currentId = 1;
    int64_t m_previousKey = INT64_MIN;
    int32_t m_previousId = 0;
};

} // namespace engine
