#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine
{

/// 4x4 float matrix acting on column vectors (M * v), stored column-major: m[col * 4 + row].
/// Default-constructed is all zero; == is exact.
struct Matrix4x4
{
    /// Elements, column-major (m[0..3] is the first column).
    float m[16] = {};

    /// Element at (row, col), both 0..3; asserts on other indices.
    float& operator()(int row, int col);
    /// Element at (row, col), both 0..3; asserts on other indices.
    float operator()(int row, int col) const;

    /// The identity matrix.
    static Matrix4x4 Identity();
    /// Translate * Rotate * Scale: scales, then rotates, then moves to pos.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    /// Moves points by v.
    static Matrix4x4 Translate(Vector3 v);
    /// Rotates by q (q assumed unit).
    static Matrix4x4 Rotate(Quaternion q);
    /// Scales along the axes by v.
    static Matrix4x4 Scale(Vector3 v);
    /// OpenGL-style projection (clip z from -w at near to +w at far) for a view space looking down -z;
    /// vertical field of view in degrees, aspect = width / height, near and far positive distances.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    /// OpenGL-style orthographic projection of the box [left, right] x [bottom, top] x [-zNear, -zFar].
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// Placement of an object at `from` whose +z faces `to` and whose +y is as close to `up` as possible
    /// (a camera's view matrix is Scale(1, 1, -1) * LookAt(...).Inverse()).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    /// Inverse matrix; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    /// Rows and columns swapped.
    Matrix4x4 Transpose() const;
    /// Determinant.
    float Determinant() const;

    /// Transform of a point with perspective divide (no divide when w is 0).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Transform of a point by the upper 3x4 part (affine, no divide).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    /// Transform of a direction by the upper 3x3 part (no translation).
    Vector3 MultiplyVector(Vector3 v) const;

    /// Column 0..3.
    Vector4 GetColumn(int index) const;
    /// Replaces column 0..3.
    void SetColumn(int index, Vector4 column);
    /// Row 0..3.
    Vector4 GetRow(int index) const;
    /// Replaces row 0..3.
    void SetRow(int index, Vector4 row);

    /// Translation part (column 3, x y z).
    Vector3 GetPosition() const;
    /// Rotation of the upper 3x3 with the scale of each column removed.
    Quaternion Rotation() const;
    /// Lengths of the first three columns (signs and shear are lost).
    Vector3 LossyScale() const;
    /// True when exactly the identity.
    bool IsIdentity() const;
};

/// Matrix product: b applied first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
/// Matrix times column vector.
Vector4 operator*(const Matrix4x4& a, Vector4 v);
/// Exact equality of all elements.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
/// Exact inequality.
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b)
{
    return !(a == b);
}

} // namespace engine
