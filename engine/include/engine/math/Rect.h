#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine
{

/// Axis-aligned float rectangle: (x, y) is the min corner, max = min + size; == is exact.
struct Rect
{
    /// Min corner x.
    float x = 0.0f;
    /// Min corner y.
    float y = 0.0f;
    /// Width (may be negative for an inverted rectangle).
    float width = 0.0f;
    /// Height (may be negative for an inverted rectangle).
    float height = 0.0f;

    /// The empty rectangle at the origin.
    constexpr Rect() = default;
    /// Rectangle from min corner and size.
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_)
    {
    }
    /// Rectangle from min corner and size.
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y)
    {
    }

    /// Rectangle spanning the given min and max coordinates.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    /// x.
    constexpr float XMin() const { return x; }
    /// Moves the left edge, keeping XMax.
    constexpr void SetXMin(float v)
    {
        const float oldMax = XMax();
        x = v;
        width = oldMax - x;
    }
    /// x + width.
    constexpr float XMax() const { return x + width; }
    /// Moves the right edge, keeping XMin.
    constexpr void SetXMax(float v) { width = v - x; }
    /// y.
    constexpr float YMin() const { return y; }
    /// Moves the bottom edge, keeping YMax.
    constexpr void SetYMin(float v)
    {
        const float oldMax = YMax();
        y = v;
        height = oldMax - y;
    }
    /// y + height.
    constexpr float YMax() const { return y + height; }
    /// Moves the top edge, keeping YMin.
    constexpr void SetYMax(float v) { height = v - y; }

    /// Min corner.
    constexpr Vector2 Position() const { return {x, y}; }
    /// Moves the rectangle, keeping its size.
    constexpr void SetPosition(Vector2 v)
    {
        x = v.x;
        y = v.y;
    }
    /// (width, height).
    constexpr Vector2 Size() const { return {width, height}; }
    /// Changes the size, keeping the min corner.
    constexpr void SetSize(Vector2 v)
    {
        width = v.x;
        height = v.y;
    }
    /// Min corner plus half the size.
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    /// Moves the rectangle so its centre is at v, keeping its size.
    constexpr void SetCenter(Vector2 v)
    {
        x = v.x - width / 2.0f;
        y = v.y - height / 2.0f;
    }
    /// (XMin, YMin).
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    /// Moves the min corner, keeping the max corner.
    constexpr void SetMin(Vector2 v)
    {
        SetXMin(v.x);
        SetYMin(v.y);
    }
    /// (XMax, YMax).
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    /// Moves the max corner, keeping the min corner.
    constexpr void SetMax(Vector2 v)
    {
        SetXMax(v.x);
        SetYMax(v.y);
    }

    /// Half-open test: XMin() <= x < XMax() and YMin() <= y < YMax(); a negative size holds no point.
    bool Contains(Vector2 point) const;
    /// Contains of (point.x, point.y).
    bool Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }
    /// True when the interiors intersect; allowInverse sorts the ends of both rectangles first.
    bool Overlaps(const Rect& other, bool allowInverse = false) const;

    /// Point at the given fractions (each clamped to [0, 1]) across the rectangle.
    static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalizedCoords);
    /// Fractions (each clamped to [0, 1]) at which point lies across the rectangle.
    static Vector2 PointToNormalized(const Rect& rect, Vector2 point);
};

/// Exact equality of all four fields.
constexpr bool operator==(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
/// Exact inequality.
constexpr bool operator!=(const Rect& a, const Rect& b)
{
    return !(a == b);
}

} // namespace engine
