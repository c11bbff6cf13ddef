/*
 * Converts colours between float components and bytes, and blends them as bytes. Floats are
 * clamped to 0 to 1 before scaling by 255, and bytes are divided by 255 on the way back.
 */
#include "engine/math/Color32.h"

namespace engine
{

namespace
{

uint8_t ToByte(float v)
{
    return static_cast<uint8_t>(math::RoundToInt(math::Clamp01(v) * 255.0f));
}

// Rounds halves to the even neighbour: 10 to 20 at t = 0.25 is 12.5, which gives 12.
uint8_t LerpByte(uint8_t a, uint8_t b, float t)
{
    const float value = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    return static_cast<uint8_t>(math::Clamp(math::RoundToInt(value), 0, 255));
}

} // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32::operator Color() const
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

Color32 Color32::Lerp(Color32 a, Color32 b, float t)
{
    t = math::Clamp01(t);
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

} // namespace engine
