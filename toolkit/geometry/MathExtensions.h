#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/BoundsInt.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "toolkit/collections/Array2D.h"

#include <array>
#include <vector>

namespace TamselExtra
{

class BigInteger;
class Decimal;

/// How a float becomes an integer; any value other than Floored and Ceiled rounds.
enum class ToIntType
{
    Floored = 0,
    Ceiled = 1,
    Rounded = 2
};

/// Small operations on the engine's vectors, rectangles, boxes and matrices, and a big integer scaled
/// by a decimal. All are pure except RandomPosition (the engine's shared random source, main thread
/// only) and Encapsulate / Expand, which change their first argument.
class MathExtensions
{
  public:
    MathExtensions() = delete;

    static engine::Vector3 Mult(engine::Vector3 v, engine::Vector3 other);
    static engine::Vector3 Mult(engine::Vector3 v, float x, float y, float z);
    static engine::Vector2 Mult(engine::Vector2 v, engine::Vector2 other);
    static engine::Vector2 Mult(engine::Vector2 v, float x, float y);
    /// v times the component-wise reciprocals of other.
    static engine::Vector3 Divide(engine::Vector3 v, engine::Vector3 other);
    static engine::Vector2 Divide(engine::Vector2 v, engine::Vector2 other);
    static engine::Vector2 Divide(engine::Vector2 v, float x, float y);
    /// (x, 0, z).
    static engine::Vector3 Flat(engine::Vector3 v);
    /// Mean of the components.
    static float Average(engine::Vector3 v);
    static float Average(engine::Vector2 v);
    /// Approximately the zero vector.
    static bool IsZero(engine::Vector3 v);
    static bool IsZero(engine::Vector2 v);
    /// Negative components negated; -0 and NaN stay.
    static engine::Vector3 Abs(engine::Vector3 v);
    static engine::Vector2 Abs(engine::Vector2 v);
    /// Each component limited to [min, max] (min wins when the bounds cross).
    static engine::Vector3 Clamp(engine::Vector3 v, float min, float max);
    static engine::Vector2 Clamp(engine::Vector2 v, float min, float max);

    /// Components rounded with ties to even.
    static engine::Vector3Int Rounded(engine::Vector3 v);
    static engine::Vector2Int Rounded(engine::Vector2 v);
    static engine::Vector3Int Floored(engine::Vector3 v);
    static engine::Vector2Int Floored(engine::Vector2 v);
    static engine::Vector3Int Ceiled(engine::Vector3 v);
    static engine::Vector2Int Ceiled(engine::Vector2 v);
    static engine::Vector3Int ToInt(engine::Vector3 v, ToIntType type);
    static engine::Vector2Int ToInt(engine::Vector2 v, ToIntType type);
    /// Position and size converted separately (not the corners).
    static engine::RectInt ToRectInt(const engine::Rect& r, ToIntType posType = ToIntType::Rounded,
                                     ToIntType sizeType = ToIntType::Rounded);

    /// Translation column of m.
    static engine::Vector3 Position(const engine::Matrix4x4& m);
    /// Lengths of the first three columns, each measured with all four rows.
    static engine::Vector3 Scale(const engine::Matrix4x4& m);

    /// r holds both corners of smaller under the half-open point test, so touching r's max edge fails.
    static bool Contains(const engine::Rect& r, const engine::Rect& smaller);
    /// Grows r in place to include v.
    static void Encapsulate(engine::Rect& r, engine::Vector2 v);
    /// v limited to the rectangle, bounds included.
    static engine::Vector2 Clamp(const engine::Rect& r, engine::Vector2 v);
    /// Point at the fractions x and y (each clamped to [0, 1]) across r.
    static engine::Vector2 InnerLerp(const engine::Rect& r, float x, float y);
    static engine::Vector2 InnerLerp(const engine::Rect& r, engine::Vector2 v);
    /// Sub-rectangle between the fractions (xMin, yMin) and (xMax, yMax) of r.
    static engine::Rect InnerLerp(const engine::Rect& r, float xMin, float yMin, float xMax, float yMax);
    /// Uniform random point of r (x drawn first); main thread only.
    static engine::Vector2 RandomPosition(const engine::Rect& r);
    /// Rectangle of the given size centred on center; r is not used.
    static engine::Rect FromCenter(const engine::Rect& r, engine::Vector2 center, engine::Vector2 size);
    static engine::Rect Union(const engine::Rect& r, const engine::Rect& other);
    /// The same area with non-negative width and height.
    static engine::Rect ToPositive(engine::Rect r);
    /// Resized about its centre.
    static engine::Rect Scale(const engine::Rect& r, float fx, float fy);
    static engine::Rect Scale(const engine::Rect& r, float f);
    /// Every field divided by the factor of its axis.
    static engine::Rect Normalized(const engine::Rect& r, float fx, float fy);
    /// Grown by half on every side.
    static engine::Rect Grown(const engine::Rect& r, engine::Vector2 half);
    static engine::Rect Grown(const engine::Rect& r, float f);
    /// cols x rows equal cells stored row by row (index row * cols + column); counts below 1 mean 1.
    static std::vector<engine::Rect> Split(const engine::Rect& rect, int cols = 1, int rows = 1);
    /// The same cells indexed (column, row).
    static Array2D<engine::Rect> Split2D(const engine::Rect& rect, int cols = 1, int rows = 1);
    /// (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin).
    static std::array<engine::Vector2, 4> GetCorners(const engine::Rect& r);

    /// The box's x-y face as a rectangle.
    static engine::Rect AsRect(const engine::Bounds& b);
    /// The box's x-z face as a rectangle.
    static engine::Rect AsRectTopDown(const engine::Bounds& b);
    /// Point at the fractions (each clamped to [0, 1]) across the box.
    static engine::Vector3 InnerLerp(const engine::Bounds& b, float x, float y, float z);
    static engine::Vector3 InnerLerpUnclamped(const engine::Bounds& b, float x, float y, float z);
    /// Fractions of pos across the box; unclamped, a flat axis gives an infinity or NaN.
    static engine::Vector3 InnerInverseLerp(const engine::Bounds& b, engine::Vector3 pos,
                                            bool clamped = false);
    /// Uniform random point of the box (x, y, z drawn in order); main thread only.
    static engine::Vector3 RandomPosition(const engine::Bounds& b);
    /// Left, back and down at min, then right, forward and up at max; normalsInside flips them all.
    static std::array<engine::Plane, 6> GetPlanes(const engine::Bounds& b, bool normalsInside = false);
    /// Distance at which a ray from inside leaves the box; false (dist 0) when the origin is outside.
    static bool IntersectRayFromInside(const engine::Bounds& b, const engine::Ray& ray, float& dist);
    /// The 8 corners, x outermost and z innermost, min first on each axis.
    static std::vector<engine::Vector3> GetCorners(const engine::Bounds& b);
    /// b holds both corners of another.
    static bool Contains(const engine::Bounds& b, const engine::Bounds& another);

    /// Grows b in place to include v.
    static void Encapsulate(engine::BoundsInt& b, engine::Vector3Int v);
    /// Grows b in place by i on every side.
    static void Expand(engine::BoundsInt& b, int i);
    static void Expand(engine::BoundsInt& b, engine::Vector3Int i);
    /// The 8 corners in the order of the float box.
    static std::vector<engine::Vector3Int> GetCorners(engine::BoundsInt b);

    /// val * d exactly, truncated toward zero.
    static BigInteger Multiply(const BigInteger& val, const Decimal& d);
    /// val + Multiply(target - val, d).
    static BigInteger LerpTo(const BigInteger& val, const BigInteger& target, const Decimal& d);
};

} // namespace TamselExtra
