#include "engine/math/Matrix4x4.h"

#include <cassert>
#include <cmath>

namespace engine
{

float& Matrix4x4::operator()(int row, int col)
{
    assert(row >= 0 && row < 4 && col >= 0 && col < 4 && "Matrix4x4 index out of range");
    return m[(col & 3) * 4 + (row & 3)];
}

float Matrix4x4::operator()(int row, int col) const
{
    assert(row >= 0 && row < 4 && col >= 0 && col < 4 && "Matrix4x4 index out of range");
    return m[(col & 3) * 4 + (row & 3)];
}

Matrix4x4 Matrix4x4::Identity()
{
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale)
{
    Matrix4x4 r = Rotate(rot);
    for (int row = 0; row < 3; ++row)
    {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = pos.x;
    r(1, 3) = pos.y;
    r(2, 3) = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v)
{
    Matrix4x4 r = Identity();
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r = Identity();
    r(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    r(0, 1) = 2.0f * (x * y - w * z);
    r(0, 2) = 2.0f * (x * z + w * y);
    r(1, 0) = 2.0f * (x * y + w * z);
    r(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    r(1, 2) = 2.0f * (y * z - w * x);
    r(2, 0) = 2.0f * (x * z - w * y);
    r(2, 1) = 2.0f * (y * z + w * x);
    r(2, 2) = 1.0f - 2.0f * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v)
{
    Matrix4x4 r;
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar)
{
    const float f = 1.0f / std::tan(fovDegrees * math::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zFar * zNear / depth;
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 r = Identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up)
{
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Cofactor expansion over 2x2 sub-determinants of the top and bottom row pairs.
    const float a00 = (*this)(0, 0), a01 = (*this)(0, 1), a02 = (*this)(0, 2), a03 = (*this)(0, 3);
    const float a10 = (*this)(1, 0), a11 = (*this)(1, 1), a12 = (*this)(1, 2), a13 = (*this)(1, 3);
    const float a20 = (*this)(2, 0), a21 = (*this)(2, 1), a22 = (*this)(2, 2), a23 = (*this)(2, 3);
    const float a30 = (*this)(3, 0), a31 = (*this)(3, 1), a32 = (*this)(3, 2), a33 = (*this)(3, 3);

    const float s0 = a00 * a11 - a10 * a01;
    const float s1 = a00 * a12 - a10 * a02;
    const float s2 = a00 * a13 - a10 * a03;
    const float s3 = a01 * a12 - a11 * a02;
    const float s4 = a01 * a13 - a11 * a03;
    const float s5 = a02 * a13 - a12 * a03;
    const float c5 = a22 * a33 - a32 * a23;
    const float c4 = a21 * a33 - a31 * a23;
    const float c3 = a21 * a32 - a31 * a22;
    const float c2 = a20 * a33 - a30 * a23;
    const float c1 = a20 * a32 - a30 * a22;
    const float c0 = a20 * a31 - a30 * a21;

    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    Matrix4x4 r;
    if (det == 0.0f || !std::isfinite(det))
    {
        return r;
    }
    const float inv = 1.0f / det;
    r(0, 0) = (a11 * c5 - a12 * c4 + a13 * c3) * inv;
    r(0, 1) = (-a01 * c5 + a02 * c4 - a03 * c3) * inv;
    r(0, 2) = (a31 * s5 - a32 * s4 + a33 * s3) * inv;
    r(0, 3) = (-a21 * s5 + a22 * s4 - a23 * s3) * inv;
    r(1, 0) = (-a10 * c5 + a12 * c2 - a13 * c1) * inv;
    r(1, 1) = (a00 * c5 - a02 * c2 + a03 * c1) * inv;
    r(1, 2) = (-a30 * s5 + a32 * s2 - a33 * s1) * inv;
    r(1, 3) = (a20 * s5 - a22 * s2 + a23 * s1) * inv;
    r(2, 0) = (a10 * c4 - a11 * c2 + a13 * c0) * inv;
    r(2, 1) = (-a00 * c4 + a01 * c2 - a03 * c0) * inv;
    r(2, 2) = (a30 * s4 - a31 * s2 + a33 * s0) * inv;
    r(2, 3) = (-a20 * s4 + a21 * s2 - a23 * s0) * inv;
    r(3, 0) = (-a10 * c3 + a11 * c1 - a12 * c0) * inv;
    r(3, 1) = (a00 * c3 - a01 * c1 + a02 * c0) * inv;
    r(3, 2) = (-a30 * s3 + a31 * s1 - a32 * s0) * inv;
    r(3, 3) = (a20 * s3 - a21 * s1 + a22 * s0) * inv;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            r(row, col) = (*this)(col, row);
        }
    }
    return r;
}

float Matrix4x4::Determinant() const
{
    const float a00 = (*this)(0, 0), a01 = (*this)(0, 1), a02 = (*this)(0, 2), a03 = (*this)(0, 3);
    const float a10 = (*this)(1, 0), a11 = (*this)(1, 1), a12 = (*this)(1, 2), a13 = (*this)(1, 3);
    const float a20 = (*this)(2, 0), a21 = (*this)(2, 1), a22 = (*this)(2, 2), a23 = (*this)(2, 3);
    const float a30 = (*this)(3, 0), a31 = (*this)(3, 1), a32 = (*this)(3, 2), a33 = (*this)(3, 3);
    const float s0 = a00 * a11 - a10 * a01;
    const float s1 = a00 * a12 - a10 * a02;
    const float s2 = a00 * a13 - a10 * a03;
    const float s3 = a01 * a12 - a11 * a02;
    const float s4 = a01 * a13 - a11 * a03;
    const float s5 = a02 * a13 - a12 * a03;
    const float c5 = a22 * a33 - a32 * a23;
    const float c4 = a21 * a33 - a31 * a23;
    const float c3 = a21 * a32 - a31 * a22;
    const float c2 = a20 * a33 - a30 * a23;
    const float c1 = a20 * a32 - a30 * a22;
    const float c0 = a20 * a31 - a30 * a21;
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Vector4 h = *this * Vector4(p, 1.0f);
    if (h.w == 0.0f)
    {
        return {h.x, h.y, h.z};
    }
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

void Matrix4x4::SetColumn(int index, Vector4 column)
{
    (*this)(0, index) = column.x;
    (*this)(1, index) = column.y;
    (*this)(2, index) = column.z;
    (*this)(3, index) = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const
{
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetRow(int index, Vector4 row)
{
    (*this)(index, 0) = row.x;
    (*this)(index, 1) = row.y;
    (*this)(index, 2) = row.z;
    (*this)(index, 3) = row.w;
}

Vector3 Matrix4x4::GetPosition() const
{
    return {(*this)(0, 3), (*this)(1, 3), (*this)(2, 3)};
}

Quaternion Matrix4x4::Rotation() const
{
    const Vector3 right = MultiplyVector(Vector3::Right()).Normalized();
    const Vector3 up = MultiplyVector(Vector3::Up()).Normalized();
    const Vector3 forward = MultiplyVector(Vector3::Forward()).Normalized();
    if (forward.SqrMagnitude() == 0.0f)
    {
        return Quaternion::Identity();
    }
    // Rebuild an orthonormal frame from forward and up so shear or a collapsed axis still gives a rotation.
    const Vector3 upHint = up.SqrMagnitude() > 0.0f ? up : Vector3::Cross(forward, right);
    return Quaternion::LookRotation(forward, upHint);
}

Vector3 Matrix4x4::LossyScale() const
{
    return {Vector3(GetColumn(0)).Magnitude(), Vector3(GetColumn(1)).Magnitude(),
            Vector3(GetColumn(2)).Magnitude()};
}

bool Matrix4x4::IsIdentity() const
{
    return *this == Identity();
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                sum += a(row, k) * b(k, col);
            }
            r(row, col) = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v)
{
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int i = 0; i < 16; ++i)
    {
        if (a.m[i] != b.m[i])
        {
            return false;
        }
    }
    return true;
}

} // namespace engine
