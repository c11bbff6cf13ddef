#pragma once

#include "engine/math/Vector2.h"

namespace engine
{

/// 2D vector of 32-bit integers (grid cells, pixel sizes); == is exact.
struct Vector2Int
{
    /// Horizontal component.
    int x = 0;
    /// Vertical component.
    int y = 0;

    /// The zero vector.
    constexpr Vector2Int() = default;
    /// Vector from components.
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    /// The same vector in floats.
    constexpr explicit operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    /// Component 0 (x) or 1 (y); asserts on other indices.
    int& operator[](int index);
    /// Component 0 (x) or 1 (y); asserts on other indices.
    int operator[](int index) const;

    /// Length.
    float Magnitude() const;
    /// Squared length.
    constexpr int SqrMagnitude() const { return x * x + y * y; }

    /// Component-wise floor.
    static Vector2Int FloorToInt(Vector2 v);
    /// Component-wise rounding, halves to even.
    static Vector2Int RoundToInt(Vector2 v);
    /// Component-wise ceiling.
    static Vector2Int CeilToInt(Vector2 v);
    /// Component-wise minimum.
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b)
    {
        return {math::Min(a.x, b.x), math::Min(a.y, b.y)};
    }
    /// Component-wise maximum.
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b)
    {
        return {math::Max(a.x, b.x), math::Max(a.y, b.y)};
    }
    /// Component-wise product.
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    /// Distance between two points.
    static float Distance(Vector2Int a, Vector2Int b);

    /// (0, 0).
    static constexpr Vector2Int Zero() { return {0, 0}; }
    /// (1, 1).
    static constexpr Vector2Int One() { return {1, 1}; }
    /// (0, 1).
    static constexpr Vector2Int Up() { return {0, 1}; }
    /// (0, -1).
    static constexpr Vector2Int Down() { return {0, -1}; }
    /// (-1, 0).
    static constexpr Vector2Int Left() { return {-1, 0}; }
    /// (1, 0).
    static constexpr Vector2Int Right() { return {1, 0}; }

    /// Adds component-wise.
    constexpr Vector2Int& operator+=(Vector2Int o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    /// Subtracts component-wise.
    constexpr Vector2Int& operator-=(Vector2Int o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
};

/// Component-wise sum.
constexpr Vector2Int operator+(Vector2Int a, Vector2Int b)
{
    return {a.x + b.x, a.y + b.y};
}
/// Component-wise difference.
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b)
{
    return {a.x - b.x, a.y - b.y};
}
/// Negation.
constexpr Vector2Int operator-(Vector2Int a)
{
    return {-a.x, -a.y};
}
/// Scaling.
constexpr Vector2Int operator*(Vector2Int a, int s)
{
    return {a.x * s, a.y * s};
}
/// Scaling.
constexpr Vector2Int operator*(int s, Vector2Int a)
{
    return {a.x * s, a.y * s};
}
/// Exact equality.
constexpr bool operator==(Vector2Int a, Vector2Int b)
{
    return a.x == b.x && a.y == b.y;
}
/// Exact inequality.
constexpr bool operator!=(Vector2Int a, Vector2Int b)
{
    return !(a == b);
}

} // namespace engine
