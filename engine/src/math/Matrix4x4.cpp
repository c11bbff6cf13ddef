/*
 * Builds and applies 4x4 float transforms that act on column vectors, so in a product the
 * right-hand matrix takes effect first. Element access goes mostly through the (row, column)
 * operators, which hide the column-by-column layout of the array. The builders start from Identity
 * or from a default-constructed matrix, which they count on being all zero. TRS extends Rotate,
 * LookAt extends TRS, and Rotation and LossyScale read the parts back out of the upper 3x3.
 * Inverse and Determinant share one set of 2x2 minors.
 */
#include "engine/math/Matrix4x4.h"

#include <cassert>
#include <cmath>

namespace engine
{

float& Matrix4x4::operator()(int row, int col)
{
    assert(row >= 0 && row < 4 && col >= 0 && col < 4 && "Matrix4x4 index out of range");
    // Columns are stored one after another, so (row 1, column 3) is m[3 * 4 + 1] = m[13]. With
    // asserts compiled out, the masks wrap a bad index into the array instead of reading past it:
    // row 4 becomes 0.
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

// Gives the same matrix as Translate(pos) * Rotate(rot) * Scale(scale) without two full products:
// a point is scaled first, then turned, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale)
{
    Matrix4x4 r = Rotate(rot);
    for (int row = 0; row < 3; ++row)
    {
        // Scaling on the right multiplies whole columns, so each column stays a rotated axis
        // stretched by its own factor. Scaling rows instead would stretch after the rotation.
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

// Expects a unit quaternion and does not normalize it; another length would distort the axes. For
// 90 degrees about z, z = w = 0.7071 gives r(0, 0) = 0, r(1, 0) = 1 and r(0, 1) = -1, which turns
// x into y.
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
    // The angle is the vertical field of view, since row 1 takes f as it is and only row 0 is
    // divided by the aspect ratio. At 90 degrees f is 1.
    const float f = 1.0f / std::tan(fovDegrees * math::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // The camera looks down negative z and depth lands in -1 to 1. With zNear = 1 and zFar = 3
    // this row is -2z - 3: z = -1 gives -1 with w = 1, and z = -3 gives 3 with w = 3, so 1 after
    // the divide.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zFar * zNear / depth;
    // Puts -z into w, which is what makes the later divide shrink distant points.
    r(3, 2) = -1.0f;
    return r;
}

// Maps the box to -1 to 1 on each axis and leaves w at 1. Opposite bounds must differ, or the
// divisions have a zero denominator.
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
    // The result places an object at from with its positive z axis towards to. It is not a view
    // matrix; that would be the inverse, with z turned round to suit Perspective.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

namespace
{
// The 2x2 sub-determinants of the top and bottom row pairs; the determinant and the inverse both
// expand over them.
struct RowPairMinors
{
    float a[4][4];
    // Column pairs run 01, 02, 03, 12, 13, 23 in both groups; s covers rows 0 and 1, c covers rows
    // 2 and 3.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    explicit RowPairMinors(const Matrix4x4& m)
    {
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                a[row][col] = m(row, col);
        s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
        s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
        s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
        s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
        s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
        s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
        c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
        c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
        c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
        c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
        c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
        c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    }

    // Each product joins a column pair with the two columns it leaves out, hence s0 with c5, and
    // the signs follow the column permutation.
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};
} // namespace

Matrix4x4 Matrix4x4::Inverse() const
{
    const RowPairMinors m(*this);
    const float(&a)[4][4] = m.a;
    const float det = m.Determinant();
    Matrix4x4 r;
    // A singular matrix yields the all-zero matrix, not an error. The test is exact, so a tiny
    // non-zero determinant still goes through and gives very large elements.
    if (det == 0.0f || !std::isfinite(det))
    {
        return r;
    }
    const float inv = 1.0f / det;
    // Each element is a cofactor with row and column swapped, divided by the determinant. Result
    // columns 0 and 1 expand over the c minors, columns 2 and 3 over the s minors. For Scale(2, 1,
    // 1) this one is 1 * c5 / 2 = 0.5.
    r(0, 0) = (a[1][1] * m.c5 - a[1][2] * m.c4 + a[1][3] * m.c3) * inv;
    r(0, 1) = (-a[0][1] * m.c5 + a[0][2] * m.c4 - a[0][3] * m.c3) * inv;
    r(0, 2) = (a[3][1] * m.s5 - a[3][2] * m.s4 + a[3][3] * m.s3) * inv;
    r(0, 3) = (-a[2][1] * m.s5 + a[2][2] * m.s4 - a[2][3] * m.s3) * inv;
    r(1, 0) = (-a[1][0] * m.c5 + a[1][2] * m.c2 - a[1][3] * m.c1) * inv;
    r(1, 1) = (a[0][0] * m.c5 - a[0][2] * m.c2 + a[0][3] * m.c1) * inv;
    r(1, 2) = (-a[3][0] * m.s5 + a[3][2] * m.s2 - a[3][3] * m.s1) * inv;
    r(1, 3) = (a[2][0] * m.s5 - a[2][2] * m.s2 + a[2][3] * m.s1) * inv;
    r(2, 0) = (a[1][0] * m.c4 - a[1][1] * m.c2 + a[1][3] * m.c0) * inv;
    r(2, 1) = (-a[0][0] * m.c4 + a[0][1] * m.c2 - a[0][3] * m.c0) * inv;
    r(2, 2) = (a[3][0] * m.s4 - a[3][1] * m.s2 + a[3][3] * m.s0) * inv;
    r(2, 3) = (-a[2][0] * m.s4 + a[2][1] * m.s2 - a[2][3] * m.s0) * inv;
    r(3, 0) = (-a[1][0] * m.c3 + a[1][1] * m.c1 - a[1][2] * m.c0) * inv;
    r(3, 1) = (a[0][0] * m.c3 - a[0][1] * m.c1 + a[0][2] * m.c0) * inv;
    r(3, 2) = (-a[3][0] * m.s3 + a[3][1] * m.s1 - a[3][2] * m.s0) * inv;
    r(3, 3) = (a[2][0] * m.s3 - a[2][1] * m.s1 + a[2][2] * m.s0) * inv;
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
    return RowPairMinors(*this).Determinant();
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Vector4 h = *this * Vector4(p, 1.0f);
    // With w at zero the point has no finite image, so the undivided coordinates are returned.
    if (h.w == 0.0f)
    {
        return {h.x, h.y, h.z};
    }
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is 0, 0, 0,
// 1, as TRS produces. A projection needs MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out column 3, so translation does not affect directions; scale still changes their
// length.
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
    // The images of the unit axes are the matrix columns, and normalizing them removes the scale.
    // LookRotation derives its own right axis, so a mirrored x axis is not reflected in the
    // result.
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
    // Takes column lengths, so a negative scale comes back positive.
    return {Vector3(GetColumn(0)).Magnitude(), Vector3(GetColumn(1)).Magnitude(),
            Vector3(GetColumn(2)).Magnitude()};
}

bool Matrix4x4::IsIdentity() const
{
    // Compares exactly; a product that is the identity only up to rounding fails.
    return *this == Identity();
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    // Results go into a separate matrix, because each element still needs the whole row and column
    // of the inputs.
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
