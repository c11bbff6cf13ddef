#include "toolkit/collections/GUIDAttribute.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace TamselExtra
{

std::string GUIDAttribute::Generate()
{
    // Identifiers must differ between runs, so this draws from the system source, not the
    // seedable game generator.
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    uint64_t high = 0;
    uint64_t low = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        high = generator();
        low = generator();
    }
    // Random identifier layout: version nibble 4, variant bits 10.
    high = (high & ~0xF000ull) | 0x4000ull;
    low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);

    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i)
    {
        if (i == 8 || i == 12 || i == 16 || i == 20)
            text.push_back('-');
        const uint64_t word = i < 16 ? high : low;
        const int shift = (15 - (i % 16)) * 4;
        text.push_back(digits[(word >> shift) & 0xF]);
    }
    return text;
}

} // namespace TamselExtra
