/*
 * Supplies component-wise vector arithmetic, rectangle and box operations, and the scaling of big
 * integers by decimals. Short overloads forward to a fuller one, so a change to the fuller one
 * reaches them too: uniform scaling goes through per-axis scaling, and random positions through
 * the clamped interpolation. The Encapsulate and Expand functions change their argument in place,
 * while the others return new values. The random functions share one generator, so each call also
 * moves the sequence seen by its other users.
 */
#include "toolkit/geometry/MathExtensions.h"

#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/math/Vector4.h"
#include "toolkit/geometry/Decimal.h"
#include "toolkit/helpers/BigInteger.h"
#include "toolkit/helpers/MathUtils.h"

namespace TamselExtra
{

using engine::Bounds;
using engine::BoundsInt;
using engine::Plane;
using engine::Rect;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
namespace math = engine::math;

namespace
{

// The half-open test exactly as x min <= x < x max; the engine's rectangle sorts the ends of an
// inverted rectangle first, which would let a negative-size rectangle contain points.
bool HalfOpenContains(const Rect& r, Vector2 p)
{
    return p.x >= r.XMin() && p.x < r.XMax() && p.y >= r.YMin() && p.y < r.YMax();
}

// A NaN fails the comparison and comes back unchanged.
float AbsComponent(float c)
{
    return c < 0.0f ? -c : c;
}

// The lower bound is tested first, so it wins for values below it even if min exceeds max. NaN
// passes through both tests.
float ClampComponent(float c, float min, float max)
{
    if (c < min)
        return min;
    if (c > max)
        return max;
    return c;
}

} // namespace

Vector3 MathExtensions::Mult(Vector3 v, Vector3 other)
{
    return Vector3::Scale(v, other);
}

Vector3 MathExtensions::Mult(Vector3 v, float x, float y, float z)
{
    return Mult(v, Vector3(x, y, z));
}

Vector2 MathExtensions::Mult(Vector2 v, Vector2 other)
{
    return Vector2::Scale(v, other);
}

Vector2 MathExtensions::Mult(Vector2 v, float x, float y)
{
    return {v.x * x, v.y * y};
}

Vector3 MathExtensions::Divide(Vector3 v, Vector3 other)
{
    // Reciprocals first: v.x * (1 / o.x) can differ in the last bit from v.x / o.x.
    return Mult(v, Vector3(1.0f / other.x, 1.0f / other.y, 1.0f / other.z));
}

Vector2 MathExtensions::Divide(Vector2 v, Vector2 other)
{
    return {v.x / other.x, v.y / other.y};
}

Vector2 MathExtensions::Divide(Vector2 v, float x, float y)
{
    return {v.x / x, v.y / y};
}

Vector3 MathExtensions::Flat(Vector3 v)
{
    return {v.x, 0.0f, v.z};
}

float MathExtensions::Average(Vector3 v)
{
    return (v.x + v.y + v.z) / 3.0f;
}

float MathExtensions::Average(Vector2 v)
{
    return (v.x + v.y) / 2.0f;
}

bool MathExtensions::IsZero(Vector3 v)
{
    return v == Vector3::Zero();
}

bool MathExtensions::IsZero(Vector2 v)
{
    return v == Vector2::Zero();
}

Vector3 MathExtensions::Abs(Vector3 v)
{
    return {AbsComponent(v.x), AbsComponent(v.y), AbsComponent(v.z)};
}

Vector2 MathExtensions::Abs(Vector2 v)
{
    return {AbsComponent(v.x), AbsComponent(v.y)};
}

Vector3 MathExtensions::Clamp(Vector3 v, float min, float max)
{
    return {ClampComponent(v.x, min, max), ClampComponent(v.y, min, max), ClampComponent(v.z, min, max)};
}

Vector2 MathExtensions::Clamp(Vector2 v, float min, float max)
{
    return {ClampComponent(v.x, min, max), ClampComponent(v.y, min, max)};
}

Vector3Int MathExtensions::Rounded(Vector3 v)
{
    return Vector3Int::RoundToInt(v);
}

Vector2Int MathExtensions::Rounded(Vector2 v)
{
    return Vector2Int::RoundToInt(v);
}

Vector3Int MathExtensions::Floored(Vector3 v)
{
    return Vector3Int::FloorToInt(v);
}

Vector2Int MathExtensions::Floored(Vector2 v)
{
    return Vector2Int::FloorToInt(v);
}

Vector3Int MathExtensions::Ceiled(Vector3 v)
{
    return Vector3Int::CeilToInt(v);
}

Vector2Int MathExtensions::Ceiled(Vector2 v)
{
    return Vector2Int::CeilToInt(v);
}

Vector3Int MathExtensions::ToInt(Vector3 v, ToIntType type)
{
    switch (type)
    {
    case ToIntType::Floored:
        return Floored(v);
    case ToIntType::Ceiled:
        return Ceiled(v);
    // Any value other than Floored or Ceiled ends up rounded.
    default:
        return Rounded(v);
    }
}

Vector2Int MathExtensions::ToInt(Vector2 v, ToIntType type)
{
    switch (type)
    {
    case ToIntType::Floored:
        return Floored(v);
    case ToIntType::Ceiled:
        return Ceiled(v);
    default:
        return Rounded(v);
    }
}

engine::RectInt MathExtensions::ToRectInt(const Rect& r, ToIntType posType, ToIntType sizeType)
{
    // Position and size are converted separately, so the far edge is not converted itself: x 0.6
    // and width 0.6, both floored, give 0 and 0 although the edge was at 1.2.
    return {ToInt(r.Position(), posType), ToInt(r.Size(), sizeType)};
}

Vector3 MathExtensions::Position(const engine::Matrix4x4& m)
{
    // The translation sits in the fourth column.
    return {m(0, 3), m(1, 3), m(2, 3)};
}

Vector3 MathExtensions::Scale(const engine::Matrix4x4& m)
{
    // Each axis scale is the length of its column. Lengths carry no sign, so a mirrored axis reads
    // as positive.
    return {m.GetColumn(0).Magnitude(), m.GetColumn(1).Magnitude(), m.GetColumn(2).Magnitude()};
}

bool MathExtensions::Contains(const Rect& r, const Rect& smaller)
{
    // The upper edges are exclusive, so a rectangle does not contain itself, nor one that reaches
    // its right or top edge.
    return HalfOpenContains(r, smaller.Min()) && HalfOpenContains(r, smaller.Max());
}

void MathExtensions::Encapsulate(Rect& r, Vector2 v)
{
    // Four separate tests, since a point may lie beyond an x edge and a y edge at once.
    if (v.x > r.XMax())
        r.SetXMax(v.x);
    if (v.y > r.YMax())
        r.SetYMax(v.y);
    if (v.x < r.XMin())
        r.SetXMin(v.x);
    if (v.y < r.YMin())
        r.SetYMin(v.y);
}

Vector2 MathExtensions::Clamp(const Rect& r, Vector2 v)
{
    return {math::Clamp(v.x, r.XMin(), r.XMax()), math::Clamp(v.y, r.YMin(), r.YMax())};
}

Vector2 MathExtensions::InnerLerp(const Rect& r, float x, float y)
{
    // Clamping the fractions keeps the result within the rectangle.
    const float fx = math::Clamp01(x);
    const float fy = math::Clamp01(y);
    return {r.XMin() + (r.XMax() - r.XMin()) * fx, r.YMin() + (r.YMax() - r.YMin()) * fy};
}

Vector2 MathExtensions::InnerLerp(const Rect& r, Vector2 v)
{
    return InnerLerp(r, v.x, v.y);
}

Rect MathExtensions::InnerLerp(const Rect& r, float xMin, float yMin, float xMax, float yMax)
{
    const Vector2 a = InnerLerp(r, xMin, yMin);
    const Vector2 c = InnerLerp(r, xMax, yMax);
    // The size follows from the clamped corners: on x from 0 to 10, fractions 0.2 and 1.5 give 2
    // to 10, a width of 8. Swapped fractions give a negative size.
    return {a, c - a};
}

Vector2 MathExtensions::RandomPosition(const Rect& r)
{
    engine::Random& random = engine::Random::Shared();
    // Drawn into named locals because C++ leaves the evaluation order of function arguments open;
    // this way x always takes the first number.
    const float x = random.Value();
    const float y = random.Value();
    return InnerLerp(r, x, y);
}

Rect MathExtensions::FromCenter(const Rect&, Vector2 center, Vector2 size)
{
    return {center - size / 2.0f, size};
}

Rect MathExtensions::Union(const Rect& r, const Rect& other)
{
    // The result also covers any gap between the two rectangles.
    const Vector2 position = Vector2::Min(r.Min(), other.Min());
    return {position, Vector2::Max(r.Max(), other.Max()) - position};
}

Rect MathExtensions::ToPositive(Rect r)
{
    if (r.width < 0.0f)
    {
        // Both edges are read before either is set, as the setters change the values being read.
        // With x 5 and width -3, the edges 5 and 2 become 2 and 5.
        const float oldMin = r.XMin();
        const float oldMax = r.XMax();
        r.SetXMin(oldMax);
        r.SetXMax(oldMin);
    }
    if (r.height < 0.0f)
    {
        const float oldMin = r.YMin();
        const float oldMax = r.YMax();
        r.SetYMin(oldMax);
        r.SetYMax(oldMin);
    }
    return r;
}

Rect MathExtensions::Scale(const Rect& r, float fx, float fy)
{
    // The centre stays put and the edges move around it.
    return FromCenter(r, r.Center(), {r.width * fx, r.height * fy});
}

Rect MathExtensions::Scale(const Rect& r, float f)
{
    return Scale(r, f, f);
}

Rect MathExtensions::Normalized(const Rect& r, float fx, float fy)
{
    // The position is divided as well, so this scales about the origin: (100, 50, 200, 100) by 400
    // and 200 gives (0.25, 0.25, 0.5, 0.5).
    return {r.x / fx, r.y / fy, r.width / fx, r.height / fy};
}

Rect MathExtensions::Grown(const Rect& r, Vector2 half)
{
    // The size grows by twice half because each side moves out by half; negative values shrink the
    // rectangle.
    return {r.Position() - half, r.Size() + 2.0f * half};
}

Rect MathExtensions::Grown(const Rect& r, float f)
{
    return Grown(r, Vector2(f, f));
}

std::vector<Rect> MathExtensions::Split(const Rect& rect, int cols, int rows)
{
    // Counts below 1 become 1, which avoids a division by zero and guarantees at least one cell.
    cols = math::Max(1, cols);
    rows = math::Max(1, rows);
    const Vector2 cell(rect.width / static_cast<float>(cols), rect.height / static_cast<float>(rows));
    std::vector<Rect> cells;
    // Widened before multiplying so that the product is not computed in int.
    cells.reserve(static_cast<size_t>(cols) * static_cast<size_t>(rows));
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i < cols; ++i)
        {
            // Each centre is computed from its index, so rounding errors do not add up along a
            // row. For width 10 in 4 columns, the cell is 2.5 wide and column 1 is centred 3.75
            // from the left.
            const Vector2 center(rect.x + (static_cast<float>(i) + 0.5f) * cell.x,
                                 rect.y + (static_cast<float>(j) + 0.5f) * cell.y);
            cells.push_back(FromCenter(rect, center, cell));
        }
    }
    return cells;
}

Array2D<Rect> MathExtensions::Split2D(const Rect& rect, int cols, int rows)
{
    // The same limits as in Split are needed here, because cols is both the array's width and the
    // row stride of the flat list.
    cols = math::Max(1, cols);
    rows = math::Max(1, rows);
    const std::vector<Rect> flat = Split(rect, cols, rows);
    Array2D<Rect> cells(cols, rows);
    // Split stores row after row, so cell (i, j) is at j * cols + i; with 4 columns, (1, 2) is
    // element 9.
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i < cols; ++i)
            cells(i, j) = flat[static_cast<size_t>(j) * static_cast<size_t>(cols) + static_cast<size_t>(i)];
    }
    return cells;
}

std::array<Vector2, 4> MathExtensions::GetCorners(const Rect& r)
{
    // Clockwise with y up, starting at the minimum corner.
    return {Vector2(r.XMin(), r.YMin()), Vector2(r.XMin(), r.YMax()), Vector2(r.XMax(), r.YMax()),
            Vector2(r.XMax(), r.YMin())};
}

Rect MathExtensions::AsRect(const Bounds& b)
{
    const Vector3 min = b.Min();
    const Vector3 size = b.Size();
    return {min.x, min.y, size.x, size.y};
}

Rect MathExtensions::AsRectTopDown(const Bounds& b)
{
    const Vector3 min = b.Min();
    const Vector3 size = b.Size();
    // The box's z takes the place of the rectangle's y.
    return {min.x, min.z, size.x, size.z};
}

Vector3 MathExtensions::InnerLerp(const Bounds& b, float x, float y, float z)
{
    return InnerLerpUnclamped(b, math::Clamp01(x), math::Clamp01(y), math::Clamp01(z));
}

Vector3 MathExtensions::InnerLerpUnclamped(const Bounds& b, float x, float y, float z)
{
    const Vector3 min = b.Min();
    const Vector3 max = b.Max();
    return {min.x + (max.x - min.x) * x, min.y + (max.y - min.y) * y, min.z + (max.z - min.z) * z};
}

Vector3 MathExtensions::InnerInverseLerp(const Bounds& b, Vector3 pos, bool clamped)
{
    const Vector3 min = b.Min();
    const Vector3 max = b.Max();
    Vector3 result;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The inverse of InnerLerp on each axis; unclamped, positions outside the box give
        // fractions below 0 or above 1.
        result[axis] = clamped ? math::InverseLerp(min[axis], max[axis], pos[axis])
                               : MathUtils::InverseLerpUnclamped(min[axis], max[axis], pos[axis]);
    }
    return result;
}

Vector3 MathExtensions::RandomPosition(const Bounds& b)
{
    engine::Random& random = engine::Random::Shared();
    // Separate statements fix the order of the draws as x, y, z.
    const float x = random.Value();
    const float y = random.Value();
    const float z = random.Value();
    return InnerLerp(b, x, y, z);
}

std::array<Plane, 6> MathExtensions::GetPlanes(const Bounds& b, bool normalsInside)
{
    // The listed directions point out of the box; the sign turns them inwards.
    const float sign = normalsInside ? -1.0f : 1.0f;
    const Vector3 min = b.Min();
    const Vector3 max = b.Max();
    // Three faces meet at the min corner and three at the max corner, so these two points are
    // enough to place all six planes.
    return {Plane(Vector3::Left() * sign, min),    Plane(Vector3::Back() * sign, min),
            Plane(Vector3::Down() * sign, min),    Plane(Vector3::Right() * sign, max),
            Plane(Vector3::Forward() * sign, max), Plane(Vector3::Up() * sign, max)};
}

// The result only says whether the origin is inside. dist stays 0 when it is outside or when no
// plane is hit.
bool MathExtensions::IntersectRayFromInside(const Bounds& b, const engine::Ray& ray, float& dist)
{
    dist = 0.0f;
    if (!b.Contains(ray.origin))
        return false;
    // Negative means no hit yet, which lets the first hit in whatever its distance.
    float best = -1.0f;
    for (const Plane& plane : GetPlanes(b, true))
    {
        float enter = 0.0f;
        // A box is convex, so from inside the nearest plane hit is where the ray leaves.
        if (plane.Raycast(ray, enter) && (best < 0.0f || best > enter))
            best = enter;
    }
    if (best >= 0.0f)
        dist = best;
    return true;
}

std::vector<Vector3> MathExtensions::GetCorners(const Bounds& b)
{
    const Vector3 lo = b.Min();
    const Vector3 hi = b.Max();
    std::vector<Vector3> corners;
    corners.reserve(8);
    // x changes slowest and z fastest: element 0 is the min corner, 1 differs from it only in z,
    // and 7 is the max corner.
    for (const float x : {lo.x, hi.x})
        for (const float y : {lo.y, hi.y})
            for (const float z : {lo.z, hi.z})
                corners.emplace_back(x, y, z);
    return corners;
}

bool MathExtensions::Contains(const Bounds& b, const Bounds& another)
{
    // Two opposite corners are enough because both boxes are aligned to the axes.
    return b.Contains(another.Min()) && b.Contains(another.Max());
}

void MathExtensions::Encapsulate(BoundsInt& b, Vector3Int v)
{
    // Both ends are computed before b is written, since its maximum depends on the position and
    // size.
    const Vector3Int min = Vector3Int::Min(v, b.Min());
    const Vector3Int max = Vector3Int::Max(v, b.Max());
    b.position = min;
    b.size = max - min;
}

void MathExtensions::Expand(BoundsInt& b, int i)
{
    Expand(b, Vector3Int(i, i, i));
}

void MathExtensions::Expand(BoundsInt& b, Vector3Int i)
{
    // Each side moves by i, so the size grows by twice that: 0 to 4 expanded by 1 becomes -1 to 5.
    b.SetMax(b.Max() + i);
    b.SetMin(b.Min() - i);
}

std::vector<Vector3Int> MathExtensions::GetCorners(BoundsInt b)
{
    const Vector3Int lo = b.Min();
    const Vector3Int hi = b.Max();
    std::vector<Vector3Int> corners;
    corners.reserve(8);
    // Same corner order as for the float box, z changing fastest.
    for (const int x : {lo.x, hi.x})
        for (const int y : {lo.y, hi.y})
            for (const int z : {lo.z, hi.z})
                corners.emplace_back(x, y, z);
    return corners;
}

BigInteger MathExtensions::Multiply(const BigInteger& val, const Decimal& d)
{
    // Words 0 to 2 hold the magnitude, lowest first; word 3 holds the sign in its top bit and the
    // decimal scale in bits 16 to 23.
    const std::array<int32_t, 4> bits = d.GetBits();
    const BigInteger wordBase(4294967296LL);
    // The casts to unsigned matter: a word with its top bit set would otherwise enter the sum as a
    // negative number.
    const BigInteger mantissa =
        (BigInteger(static_cast<uint32_t>(bits[2])) * wordBase + BigInteger(static_cast<uint32_t>(bits[1]))) *
            wordBase +
        BigInteger(static_cast<uint32_t>(bits[0]));
    const BigInteger signedMantissa = bits[3] < 0 ? -mantissa : mantissa;
    // The mask also removes the sign bits that the right shift of a negative word brings in.
    const int scale = (bits[3] >> 16) & 0xFF;
    // Multiplying before dividing keeps the decimal's fraction in play until the end. For 7 times
    // 1.5 the mantissa is 15 and the scale 1, so 105 / 10 gives 10.
    return (val * signedMantissa) / BigInteger::PowerOfTen(scale);
}

BigInteger MathExtensions::LerpTo(const BigInteger& val, const BigInteger& target, const Decimal& d)
{
    // d is not clamped, so values outside 0 to 1 extrapolate. From 100 to 200 with 0.25, the
    // difference 100 contributes 25 and the result is 125.
    return val + Multiply(target - val, d);
}

} // namespace TamselExtra
