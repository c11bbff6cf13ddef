/*
 * Helpers for tests that compare binary streams byte by byte. NrbfBytes collects an expected
 * stream through chained calls, which append to one buffer in call order, so the chain must follow
 * the order of the fields in the format. NrbfHex then renders both the expected and the actual
 * bytes as text for the comparison.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Hex dump, 16 bytes a line, so that a failed comparison shows the lines that differ.
inline std::string NrbfHex(const std::vector<uint8_t>& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
        // Index 15 ends the first line, so a line starts at each multiple of 16 and an offset can
        // be read off its line number.
        out += (i % 16 == 15) ? '\n' : ' ';
    }
    return out;
}

// Hand assembly of expected streams: each call appends one field of a record, little-endian.
class NrbfBytes
{
  public:
    NrbfBytes& U8(uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    NrbfBytes& Raw(std::initializer_list<uint8_t> bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes);
        return *this;
    }
    NrbfBytes& I32(int32_t v)
    {
        // Shifting the unsigned form avoids sign extension: -3 becomes FD FF FF FF.
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfBytes& I64(int64_t v)
    {
        for (int i = 0; i < 8; ++i)
            m_bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfBytes& F32(float v)
    {
        // The bit pattern is copied, not the value converted: 1.5f is 0x3FC00000 and is stored as
        // 00 00 C0 3F.
        uint32_t bits = 0;
        static_assert(sizeof bits == sizeof v);
        __builtin_memcpy(&bits, &v, 4);
        return I32(static_cast<int32_t>(bits));
    }
    NrbfBytes& F64(double v)
    {
        uint64_t bits = 0;
        __builtin_memcpy(&bits, &v, 8);
        return I64(static_cast<int64_t>(bits));
    }
    // Length-prefixed string: 7-bit groups of the byte count, then the bytes.
    NrbfBytes& Str(const std::string& text)
    {
        // The low 7 bits go first, with the high bit set while more follow: a length of 300
        // becomes AC 02, and 0 still writes one byte.
        size_t n = text.size();
        while (n >= 0x80)
        {
            m_bytes.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        m_bytes.push_back(static_cast<uint8_t>(n));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // SerializationHeaderRecord: root id, header id -1, version 1.0.
    NrbfBytes& Header(int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    NrbfBytes& Library(int32_t id, const std::string& name) { return U8(12).I32(id).Str(name); }
    NrbfBytes& ObjectString(int32_t id, const std::string& text) { return U8(6).I32(id).Str(text); }
    NrbfBytes& Reference(int32_t id) { return U8(9).I32(id); }
    // The metadata id is the object id of an earlier record that spelled out the class; only
    // member values follow this record.
    NrbfBytes& ClassWithId(int32_t id, int32_t metadataId) { return U8(1).I32(id).I32(metadataId); }
    NrbfBytes& End() { return U8(11); }

    // The reference lives as long as the builder, so a caller using a temporary must copy the
    // bytes within the same expression.
    const std::vector<uint8_t>& Get() const { return m_bytes; }

  private:
    std::vector<uint8_t> m_bytes;
};
