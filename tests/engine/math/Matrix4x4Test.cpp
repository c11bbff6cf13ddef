/*
 * Checks 4x4 matrices for storage layout, composition, inversion, projection and look-at
 * placement. Two helpers compare matrices element by element and vectors by distance, returning an
 * AssertionResult so that EXPECT_TRUE prints the offending numbers. The transform test builds one
 * matrix from position, rotation and scale, then takes it apart again and compares it with the
 * same steps done separately. Vectors are columns, so in a product the rightmost matrix acts
 * first.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

::testing::AssertionResult MatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-4f)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            if (std::fabs(a(row, col) - b(row, col)) > tolerance)
            {
                return ::testing::AssertionFailure()
                       << "element (" << row << ", " << col << "): " << a(row, col) << " vs " << b(row, col);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    // Written as a pass condition, so a NaN distance fails the check.
    if ((actual - expected).Magnitude() <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

} // namespace

TEST(Matrix4x4, StorageIsColumnMajor)
{
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // An element sits at m[col * 4 + row], so the translation, column 3, fills m[12] to m[14].
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
    Matrix4x4 m;
    EXPECT_FALSE(m.IsIdentity());
    m.SetRow(1, {5, 6, 7, 8});
    EXPECT_EQ(m.m[1], 5.0f);
    // Row 1 is spread over m[1], m[5], m[9] and m[13]; its last entry lands at 3 * 4 + 1 = 13.
    EXPECT_EQ(m.m[13], 8.0f);
    m.SetColumn(2, {9, 9, 9, 9});
    // Column 2 was written after row 1, so the 9 replaces the 7 at their crossing.
    EXPECT_EQ(m(1, 2), 9.0f);
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
    EXPECT_EQ(t.Transpose()(3, 0), 1.0f);
}

TEST(Matrix4x4, TrsRoundTripsThroughInverseAndDecomposition)
{
    struct Row
    {
        Vector3 pos;
        Vector3 euler;
        Vector3 scale;
    } rows[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, -2, 3}, {10, 20, 30}, {2, 3, 4}},
        {{-5, 0.5f, 100}, {300, 45, 190}, {0.1f, 1, 10}},
        {{0, 7, 0}, {90, 0, 0}, {1, 1, 1}},
    };
    // Scales are positive throughout, so the rotation and scale read back can be compared directly
    // with the inputs. A negative scale could be split between the two in more than one way.
    for (const Row& r : rows)
    {
        const Quaternion q = Quaternion::Euler(r.euler);
        const Matrix4x4 m = Matrix4x4::TRS(r.pos, q, r.scale);
        EXPECT_TRUE(MatrixNear(m * m.Inverse(), Matrix4x4::Identity()));
        EXPECT_TRUE(MatrixNear(m.Inverse() * m, Matrix4x4::Identity()));
        EXPECT_TRUE(
            MatrixNear(m, Matrix4x4::Translate(r.pos) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(r.scale)));
        EXPECT_TRUE(Near(m.GetPosition(), r.pos));
        EXPECT_TRUE(Near(m.LossyScale(), r.scale));
        EXPECT_EQ(m.Rotation(), q);
        // A rotation has determinant 1 and translation adds nothing, so only the scales remain: 2
        // * 3 * 4 = 24 for the second row.
        EXPECT_NEAR(m.Determinant(), r.scale.x * r.scale.y * r.scale.z, 1e-3f);

        const Vector3 p{0.5f, -1.0f, 2.0f};
        const Vector3 expected = r.pos + q * Vector3::Scale(r.scale, p);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-3f));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-3f));
        // A vector is a direction, so the position must not be added here, unlike for the two
        // point versions.
        EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(r.scale, p), 1e-3f));
        EXPECT_TRUE(Near(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
    }
}

TEST(Matrix4x4, SingularMatrixInvertsToZero)
{
    // Scaling y by 0 flattens space and loses information, so there is no inverse; the default
    // matrix is returned instead of a division by a zero determinant.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.Inverse(), Matrix4x4());
    EXPECT_EQ(Matrix4x4().Inverse(), Matrix4x4());
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToTheClipCube)
{
    // 90 degrees vertically, twice as wide as high, near 1, far 10: the near plane spans x in [-2, 2], y in
    // [-1, 1].
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 10.0f);
    // At distance d in front of the camera, depth maps to 11/9 - 20/(9d): d = 2 gives 1/9 and d =
    // 4 gives 2/3. x is divided by the half width 2d, so x = 1 at d = 4 gives 0.125.
    struct Row
    {
        Vector3 view;
        Vector3 ndc;
    } rows[] = {
        {{0, 0, -1}, {0, 0, -1}},          {{0, 0, -10}, {0, 0, 1}},
        {{2, 1, -1}, {1, 1, -1}},          {{-20, -10, -10}, {-1, -1, 1}},
        {{0, 0, -2}, {0, 0, 1.0f / 9.0f}}, {{1, 0, -4}, {0.125f, 0, 2.0f / 3.0f}},
    };
    for (const Row& r : rows)
    {
        EXPECT_TRUE(Near(p.MultiplyPoint(r.view), r.ndc)) << r.view.x << "," << r.view.y << "," << r.view.z;
    }
    const Vector4 clip = p * Vector4(0, 0, -4, 1);
    // Clip w carries the distance in front of the camera; MultiplyPoint divides by it.
    EXPECT_FLOAT_EQ(clip.w, 4.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheClipCube)
{
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({2, 1, -0.5f}), {1, 1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({-2, -1, -10}), {-1, -1, 1}));
    // Depth is linear here, so the midpoint of near and far, (0.5 + 10) / 2 = 5.25, maps to 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -5.25f}), {0, 0, 0}));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget)
{
    const Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {6, 2, 3}, Vector3::Up());
    EXPECT_TRUE(Near(m.GetPosition(), {1, 2, 3}));
    // The matrix places an object in the world, so its local +z turns towards the target. A camera
    // view needs the inverse and then a z flip, as below.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), Vector3::Right()));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Up()), Vector3::Up()));
    // As a camera view: the target lies straight ahead down -z.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * m.Inverse();
    EXPECT_TRUE(Near(view.MultiplyPoint({6, 2, 3}), {0, 0, -5}));
}
