#include "toolkit/helpers/MathUtils.h"

#include "engine/math/MathUtil.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace TamselExtra
{

float MathUtils::StepSnap(float from, float to, float value, int steps)
{
    if (steps < 2)
        return from;
    const float marks = static_cast<float>(steps - 1);
    const float t = engine::math::Round(engine::math::InverseLerp(from, to, value) * marks);
    return engine::math::Lerp(from, to, t / marks);
}

float MathUtils::InverseLerpUnclamped(float a, float b, float x)
{
    if (a == b)
        return (x - a) * std::numeric_limits<float>::infinity();
    return (x - a) / (b - a);
}

int MathUtils::Repeat(int value, int count)
{
    if (count <= 0)
        return 0;
    // Same result as adding count until non-negative, without a loop as long as |value| / count.
    const int rest = value % count;
    return rest < 0 ? rest + count : rest;
}

float MathUtils::PingPong(float value, int max)
{
    if (max <= 0)
        return 0.0f;
    const float m = static_cast<float>(max);
    const int k = engine::math::CeilToInt(value / m);
    if (k % 2 != 0)
        return value - m * static_cast<float>(k - 1);
    return m * static_cast<float>(k) - value;
}

int MathUtils::PositiveIntPow(int i, int p)
{
    // Unsigned arithmetic gives the wrap-around without undefined behaviour; repeated squaring
    // modulo 2^32 settles on a fixed point within about 32 rounds, so huge p ends early.
    uint32_t x = static_cast<uint32_t>(i);
    for (int k = 0; k < p; ++k)
    {
        const uint32_t next = x * x;
        if (next == x)
            break;
        x = next;
    }
    return static_cast<int>(x);
}

float MathUtils::GetNormalizedBellHeight(float topHeight, float x)
{
    const float d = x - 0.5f;
    return topHeight - 4.0f * topHeight * d * d;
}

bool MathUtils::CalculateIdealCount(float availableSpace, float minSize, float maxSize, int defaultCount,
                                    int& count, float& size)
{
    const int lo = engine::math::FloorToInt(availableSpace / maxSize);
    const int hi = engine::math::FloorToInt(availableSpace / minSize);
    if (defaultCount < lo)
        count = lo;
    else if (defaultCount > hi)
        count = hi;
    else
        count = defaultCount;
    size = count != 0 ? availableSpace / static_cast<float>(count) : 0.0f;
    return defaultCount >= lo && defaultCount <= hi;
}

int MathUtils::ToInt(float f, ToIntType type)
{
    switch (type)
    {
    case ToIntType::Floored:
        return engine::math::FloorToInt(f);
    case ToIntType::Ceiled:
        return engine::math::CeilToInt(f);
    case ToIntType::Rounded:
        return engine::math::RoundToInt(f);
    }
    // Truncating is the same as flooring toward zero; reusing the saturating conversions keeps huge
    // values and NaN defined.
    return f < 0.0f ? engine::math::CeilToInt(f) : engine::math::FloorToInt(f);
}

int MathUtils::ScaleIndex(int i, engine::Vector2Int sizeFrom, engine::Vector2Int sizeTo, ToIntType toIntType)
{
    return CoordsToIndex(ScaleCoords(IndexToCoords(i, sizeFrom.x), sizeFrom, sizeTo, toIntType), sizeTo.x);
}

engine::Vector2Int MathUtils::ScaleCoords(engine::Vector2Int coords, engine::Vector2Int sizeFrom,
                                          engine::Vector2Int sizeTo, ToIntType toIntType)
{
    if (sizeFrom == sizeTo)
        return coords;
    // Products in 64 bits so large grids cannot overflow before the division.
    const auto scale = [&](int c, int to, int from)
    {
        const float product = static_cast<float>(static_cast<int64_t>(c) * static_cast<int64_t>(to));
        return ToInt(product / static_cast<float>(from), toIntType);
    };
    return engine::Vector2Int(scale(coords.x, sizeTo.x, sizeFrom.x), scale(coords.y, sizeTo.y, sizeFrom.y));
}

engine::Vector2Int MathUtils::IndexToCoords(int i, int w)
{
    if (w == 0)
        return engine::Vector2Int(0, 0);
    const int q = i / w;
    return engine::Vector2Int(i - w * q, q);
}

} // namespace TamselExtra
