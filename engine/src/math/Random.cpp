#include "engine/math/Random.h"

#include <chrono>
#include <cmath>

namespace engine
{

Random::Random(uint32_t seed)
{
    InitState(seed);
}

void Random::InitState(uint32_t seed)
{
    // Spread one 32-bit seed over the four state words with a fixed multiplier; the state can never
    // be all zero (m_y is odd when m_x is 0), which would stall xorshift.
    constexpr uint32_t multiplier = 1812433253u;
    m_x = seed;
    m_y = m_x * multiplier + 1u;
    m_z = m_y * multiplier + 1u;
    m_w = m_z * multiplier + 1u;
}

uint32_t Random::NextUInt()
{
    const uint32_t t = m_x ^ (m_x << 11);
    m_x = m_y;
    m_y = m_z;
    m_z = m_w;
    m_w = m_w ^ (m_w >> 19) ^ t ^ (t >> 8);
    return m_w;
}

float Random::Value()
{
    // 23 bits over 2^23 - 1 steps so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max)
{
    const float t = Value();
    // The weighted form below is off by an ulp for equal ends, which makes fixed "ranges" drift.
    if (min == max)
        return min;
    // This form hits max exactly at t = 1, unlike min + (max - min) * t.
    return min * (1.0f - t) + max * t;
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
    {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    const uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

Vector2 Random::InsideUnitCircle()
{
    const float angle = Value() * 2.0f * math::PI;
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::InsideUnitSphere()
{
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vector3 Random::OnUnitSphere()
{
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * 2.0f * math::PI;
    const float ring = std::sqrt(math::Max(0.0f, 1.0f - z * z));
    return {std::cos(angle) * ring, std::sin(angle) * ring, z};
}

Quaternion Random::RotationUniform()
{
    const float u1 = Value();
    const float u2 = Value() * 2.0f * math::PI;
    const float u3 = Value() * 2.0f * math::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

Color Random::ColorHSV()
{
    const float h = Value();
    const float s = Value();
    const float v = Value();
    return Color::HSVToRGB(h, s, v, true);
}

Random& Random::Shared()
{
    static Random shared(
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFFu));
    return shared;
}

} // namespace engine
