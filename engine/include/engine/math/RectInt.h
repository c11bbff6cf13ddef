#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"

namespace engine
{

/// Axis-aligned integer rectangle: (x, y) is the min corner, max = min + size; == is exact.
struct RectInt
{
    /// Min corner x.
    int x = 0;
    /// Min corner y.
    int y = 0;
    /// Width.
    int width = 0;
    /// Height.
    int height = 0;

    /// The empty rectangle at the origin.
    constexpr RectInt() = default;
    /// Rectangle from min corner and size.
    constexpr RectInt(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_)
    {
    }
    /// Rectangle from min corner and size.
    constexpr RectInt(Vector2Int position, Vector2Int size)
        : x(position.x), y(position.y), width(size.x), height(size.y)
    {
    }

    /// x.
    constexpr int XMin() const { return x; }
    /// Moves the left edge, keeping XMax.
    constexpr void SetXMin(int v)
    {
        const int oldMax = XMax();
        x = v;
        width = oldMax - x;
    }
    /// x + width.
    constexpr int XMax() const { return x + width; }
    /// Moves the right edge, keeping XMin.
    constexpr void SetXMax(int v) { width = v - x; }
    /// y.
    constexpr int YMin() const { return y; }
    /// Moves the bottom edge, keeping YMax.
    constexpr void SetYMin(int v)
    {
        const int oldMax = YMax();
        y = v;
        height = oldMax - y;
    }
    /// y + height.
    constexpr int YMax() const { return y + height; }
    /// Moves the top edge, keeping YMin.
    constexpr void SetYMax(int v) { height = v - y; }

    /// Min corner.
    constexpr Vector2Int Position() const { return {x, y}; }
    /// Moves the rectangle, keeping its size.
    constexpr void SetPosition(Vector2Int v)
    {
        x = v.x;
        y = v.y;
    }
    /// (width, height).
    constexpr Vector2Int Size() const { return {width, height}; }
    /// Changes the size, keeping the min corner.
    constexpr void SetSize(Vector2Int v)
    {
        width = v.x;
        height = v.y;
    }
    /// Min corner plus half the size, in floats.
    constexpr Vector2 Center() const
    {
        return {static_cast<float>(x) + static_cast<float>(width) / 2.0f,
                static_cast<float>(y) + static_cast<float>(height) / 2.0f};
    }
    /// (XMin, YMin).
    constexpr Vector2Int Min() const { return {XMin(), YMin()}; }
    /// Moves the min corner, keeping the max corner.
    constexpr void SetMin(Vector2Int v)
    {
        SetXMin(v.x);
        SetYMin(v.y);
    }
    /// (XMax, YMax).
    constexpr Vector2Int Max() const { return {XMax(), YMax()}; }
    /// Moves the max corner, keeping the min corner.
    constexpr void SetMax(Vector2Int v)
    {
        SetXMax(v.x);
        SetYMax(v.y);
    }

    /// Half-open test: low end <= p < high end on both axes (ends sorted for negative sizes).
    bool Contains(Vector2Int point) const;
    /// True when the interiors intersect (ends sorted for negative sizes).
    bool Overlaps(const RectInt& other) const;
    /// Shrinks this rectangle to the part inside bounds (an empty rectangle on a bounds edge when apart).
    void ClampToBounds(const RectInt& bounds);
};

/// Exact equality of all four fields.
constexpr bool operator==(const RectInt& a, const RectInt& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
/// Exact inequality.
constexpr bool operator!=(const RectInt& a, const RectInt& b)
{
    return !(a == b);
}

} // namespace engine
