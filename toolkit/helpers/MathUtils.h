#pragma once

#include "engine/math/Vector2Int.h"
#include "toolkit/geometry/MathExtensions.h"

#include <type_traits>

namespace TamselExtra
{

/// Small scalar helpers: snapping, wrapping, bouncing and grid index conversions.
class MathUtils
{
  public:
    MathUtils() = delete;

    /// value snapped to one of `steps` evenly spaced marks from `from` to `to` (ties to even);
    /// fewer than two marks leave only `from`.
    static float StepSnap(float from, float to, float value, int steps);
    /// (x - a) / (b - a) without clamping; an infinity or NaN when a equals b.
    static float InverseLerpUnclamped(float a, float b, float x);
    /// value wrapped into [0, count - 1] for any integer value; 0 when count is 0 or less.
    static int Repeat(int value, int count);
    /// value bouncing between 0 and max (0..max rises, max..2max falls); 0 when max is 0 or less.
    static float PingPong(float value, int max);
    /// i to the power 2^p (i squared p times) with two's-complement wrap-around; p below 1 gives i.
    static int PositiveIntPow(int i, int p);
    /// A parabola through 0 at x = 0 and x = 1 that peaks at topHeight at x = 0.5.
    static float GetNormalizedBellHeight(float topHeight, float x);
    /// Fits defaultCount items of a size between minSize and maxSize into availableSpace; returns true
    /// when defaultCount already fitted. A count of 0 gives size 0.
    static bool CalculateIdealCount(float availableSpace, float minSize, float maxSize, int defaultCount,
                                    int& count, float& size);
    /// f floored, ceiled or rounded (halves to even); any other type truncates. Saturates at the int
    /// range; NaN gives 0.
    static int ToInt(float f, ToIntType type);
    /// (i mod w, i div w) with division toward zero; (0, 0) for a zero width.
    static engine::Vector2Int IndexToCoords(int i, int w);
    /// x + y * w.
    static int CoordsToIndex(engine::Vector2Int v, int w) { return v.x + v.y * w; }
    /// x + y * w.
    static int CoordsToIndex(int x, int y, int w) { return x + y * w; }

    /// A flat index of a sizeFrom grid moved to the matching cell of a sizeTo grid.
    static int ScaleIndex(int i, engine::Vector2Int sizeFrom, engine::Vector2Int sizeTo,
                          ToIntType toIntType = ToIntType::Floored);
    /// Cell coordinates of a sizeFrom grid scaled to a sizeTo grid; unchanged when the sizes match.
    static engine::Vector2Int ScaleCoords(engine::Vector2Int coords, engine::Vector2Int sizeFrom,
                                          engine::Vector2Int sizeTo,
                                          ToIntType toIntType = ToIntType::Floored);

    /// The value after `value` among `count` consecutive values starting at 0, wrapping to the first.
    template <typename E> static E GetNextEnum(E value, int count)
    {
        return static_cast<E>(Repeat(static_cast<int>(value) + 1, count));
    }
    /// The value after `value` without wrapping; false (next left as value) when value is the last.
    template <typename E> static bool GetNextEnum(E value, int count, E& next)
    {
        const int index = static_cast<int>(value) + 1;
        next = index < count ? static_cast<E>(index) : value;
        return index < count;
    }
    /// Steps value by `shift` places among `count` consecutive values, wrapping both ways.
    template <typename E> static void ShiftEnum(E& value, int count, int shift = 1)
    {
        value = static_cast<E>(Repeat(static_cast<int>(value) + shift, count));
    }
};

} // namespace TamselExtra
