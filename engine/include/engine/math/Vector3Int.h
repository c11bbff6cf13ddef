#pragma once

#include "engine/math/Vector3.h"

namespace engine
{

/// 3D vector of 32-bit integers (grid cells); == is exact.
struct Vector3Int
{
    /// Right component.
    int x = 0;
    /// Up component.
    int y = 0;
    /// Forward component.
    int z = 0;

    /// The zero vector.
    constexpr Vector3Int() = default;
    /// Vector from components.
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

    /// The same vector in floats.
    constexpr explicit operator Vector3() const
    {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    /// Component 0 (x), 1 (y) or 2 (z); asserts on other indices.
    int& operator[](int index);
    /// Component 0 (x), 1 (y) or 2 (z); asserts on other indices.
    int operator[](int index) const;

    /// Length.
    float Magnitude() const;
    /// Squared length.
    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }

    /// Component-wise floor.
    static Vector3Int FloorToInt(Vector3 v);
    /// Component-wise rounding, halves to even.
    static Vector3Int RoundToInt(Vector3 v);
    /// Component-wise ceiling.
    static Vector3Int CeilToInt(Vector3 v);
    /// Component-wise minimum.
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b)
    {
        return {math::Min(a.x, b.x), math::Min(a.y, b.y), math::Min(a.z, b.z)};
    }
    /// Component-wise maximum.
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b)
    {
        return {math::Max(a.x, b.x), math::Max(a.y, b.y), math::Max(a.z, b.z)};
    }
    /// Component-wise product.
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    /// Distance between two points.
    static float Distance(Vector3Int a, Vector3Int b);

    /// (0, 0, 0).
    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    /// (1, 1, 1).
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    /// (0, 1, 0).
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    /// (0, -1, 0).
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    /// (-1, 0, 0).
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    /// (1, 0, 0).
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    /// (0, 0, 1).
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    /// (0, 0, -1).
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    /// Adds component-wise.
    constexpr Vector3Int& operator+=(Vector3Int o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    /// Subtracts component-wise.
    constexpr Vector3Int& operator-=(Vector3Int o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
};

/// Component-wise sum.
constexpr Vector3Int operator+(Vector3Int a, Vector3Int b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
/// Component-wise difference.
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
/// Negation.
constexpr Vector3Int operator-(Vector3Int a)
{
    return {-a.x, -a.y, -a.z};
}
/// Scaling.
constexpr Vector3Int operator*(Vector3Int a, int s)
{
    return {a.x * s, a.y * s, a.z * s};
}
/// Scaling.
constexpr Vector3Int operator*(int s, Vector3Int a)
{
    return {a.x * s, a.y * s, a.z * s};
}
/// Exact equality.
constexpr bool operator==(Vector3Int a, Vector3Int b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
/// Exact inequality.
constexpr bool operator!=(Vector3Int a, Vector3Int b)
{
    return !(a == b);
}

} // namespace engine
