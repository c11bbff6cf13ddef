#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine
{

/// Reads the fields of binary object-graph records in place, every read checked against the bytes left.
/// A read past the end or of a malformed text fails the cursor for good; callers test `Ok()` once after
/// a run of reads (failed reads yield zeros and empty texts).
class NrbfRecordCursor
{
  public:
    /// Reads `data`, which must outlive the cursor.
    explicit NrbfRecordCursor(std::span<const uint8_t> data) : m_data(data) {}

    /// False once a read failed.
    bool Ok() const { return m_ok; }
    /// Byte offset of the next read.
    size_t Offset() const { return m_at; }
    /// Bytes left to read.
    size_t Remaining() const { return m_data.size() - m_at; }

    /// One byte.
    uint8_t Byte();
    /// A little-endian 32-bit integer.
    int32_t Int32();
    /// A 32-bit float by its bits.
    float Single();
    /// A Boolean, which must be stored as 0 or 1.
    bool Bool();
    /// A length-prefixed text, which must be UTF-8 (the graph reader's rule).
    std::string String();
    /// The next `size` bytes in place (valid while the data is).
    std::span<const uint8_t> Bytes(size_t size);
    /// Reads the bytes and fails the cursor unless they equal `expected`.
    void Expect(std::span<const uint8_t> expected);
    /// Reads one byte and fails the cursor unless it is `expected`.
    void ExpectByte(uint8_t expected);
    /// Fails the cursor (a value read was not one the caller accepts).
    void Fail() { m_ok = false; }

  private:
    std::span<const uint8_t> m_data;
    size_t m_at = 0;
    bool m_ok = true;
};

} // namespace engine
