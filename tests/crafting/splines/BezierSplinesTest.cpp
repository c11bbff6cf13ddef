/*
 * Checks the curve formulas on their own, then a spline component built from them. The spline
 * keeps its points in one flat list where neighbouring curves share a joint, so n curves have 3n +
 * 1 points, n + 1 joint modes and n cached lengths. The tests edit points, modes and curves and
 * then look at whether these lists still fit together and the lengths are up to date. Positions
 * come out in world space, while lengths are measured in the object's own space.
 */
#include "crafting/splines/BezierSplines.h"
#include "crafting/CraftingTypes.h"
#include "crafting/splines/Bezier.h"
#include "crafting/splines/EnforceUtils.h"
#include "engine/content/Content.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector3;
using Mode = BezierControlPointMode;

namespace
{
// Compares each axis by itself, so a failure names the one that is off; `what` tells apart calls
// made from a loop.
void ExpectNear(Vector3 got, Vector3 want, const std::string& what, float tolerance = 1e-4f)
{
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

struct SplinesTest : ::testing::Test
{
    engine::testing::World world;
    SplinesTest() { world.MakeScene(); }

    // Accepts lists of any size, even ones that do not fit together, because the short-list test
    // depends on it. Fields are written after the component is added, so OnCreate has to come last
    // to work from them.
    BezierSplines* Make(std::vector<Vector3> points, std::vector<Mode> modes)
    {
        auto* object = engine::SceneObject::Create("Spline");
        auto* spline = object->AddComponent<BezierSplines>();
        spline->_points = std::move(points);
        spline->_modes = std::move(modes);
        spline->OnCreate(); // as a scene load does once the fields are set
        return spline;
    }
    // Two straight curves along x: 0..3 and 3..9.
    BezierSplines* TwoStraightCurves()
    {
        // The handles split each curve into equal thirds, so position grows evenly with the
        // parameter and the expected values can be worked out by hand.
        return Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {7, 0, 0}, {9, 0, 0}},
                    {Mode::Free, Mode::Free, Mode::Free});
    }
};
} // namespace

TEST(BezierTest, CurveFormulasClampTheirParameterAndMeasureAPolyline)
{
    // Halfway, the cubic weighs its points 1/8, 3/8, 3/8, 1/8, which gives (0.5, 0.75); the
    // quadratic uses 1/4, 1/2, 1/4 on the first three, which gives (0.25, 0.75).
    const Vector3 p0{0, 0, 0}, p1{0, 1, 0}, p2{1, 1, 0}, p3{1, 0, 0};
    const struct
    {
        float t;
        Vector3 cubic;
        Vector3 quadratic;
    } rows[] = {
        {-1.f, p0, p0}, {0.f, p0, p0}, {0.5f, {0.5f, 0.75f, 0}, {0.25f, 0.75f, 0}},
        {1.f, p3, p2},  {2.f, p3, p2},
    };
    for (const auto& r : rows)
    {
        ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, r.t), r.cubic, "cubic at " + std::to_string(r.t));
        ExpectNear(Bezier::GetPoint(p0, p1, p2, r.t), r.quadratic, "quadratic at " + std::to_string(r.t));
    }
    // The cubic derivative clamps, the quadratic one does not.
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 5.f),
               Bezier::GetFirstDerivative(p0, p1, p2, p3, 1.f), "cubic derivative clamped");
    // At t = 2 the formula 2(1 - t)(p1 - p0) + 2t(p2 - p1) gives -2 * (0, 1) + 4 * (1, 0) = (4,
    // -2).
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, 2.f), {4, -2, 0}, "quadratic derivative beyond 1");
    EXPECT_FLOAT_EQ(Bezier::GetLenght({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 10), 3.f);
    // Zero segments must give a length of 0 and not a division by zero.
    EXPECT_FLOAT_EQ(Bezier::GetLenght(p0, p1, p2, p3, 0), 0.f);
    // One segment is the chord; more segments approach the arc from below.
    EXPECT_FLOAT_EQ(Bezier::GetLenght(p0, p1, p2, p3, 1), 1.f);
    // Two segments through (0.5, 0.75) measure about 1.80 and the true arc is 2, so a finer
    // division has to come out longer.
    EXPECT_GT(Bezier::GetLenght(p0, p1, p2, p3, 10), Bezier::GetLenght(p0, p1, p2, p3, 2));
}

// The reset line runs from x = 1 to x = 4, so its middle is 2.5. Parameters outside 0 to 1 are
// held at the ends.
TEST_F(SplinesTest, ResetSplineIsAStraightLineOfLengthThree)
{
    auto* spline = Make({}, {});
    spline->Reset();
    spline->GetTransform()->SetPosition({0, 10, 0});
    EXPECT_FLOAT_EQ(spline->Lenght(), 3.f);
    ExpectNear(spline->GetWorldPoint(0.5f), {2.5f, 10, 0}, "middle");
    ExpectNear(spline->GetWorldPoint(-1.f), {1, 10, 0}, "before the start");
    ExpectNear(spline->GetWorldPoint(7.f), {4, 10, 0}, "past the end");
    ExpectNear(spline->GetDirection(0.3f), {1, 0, 0}, "direction");
}

TEST_F(SplinesTest, PointsRunMonotonicallyOverCurvesOfDifferentLengths)
{
    auto* spline = TwoStraightCurves();
    EXPECT_FLOAT_EQ(spline->Lenght(), 9.f);
    ExpectNear(spline->GetWorldPoint(1.f), {9, 0, 0}, "end of the second curve");
    float previous = -1.f;
    for (int i = 0; i <= 20; ++i)
    {
        const float x = spline->GetWorldPoint(static_cast<float>(i) / 20.f).x;
        EXPECT_GE(x, previous) << "t " << i / 20.f;
        previous = x;
    }
    // The curve is named by the index of its first point, so the second one is 3, not 1. Distance
    // 6 lies 3 into that curve's 6, a fraction of 0.5. Distance 3, on the joint, counts as the end
    // of the first curve, and distances off either end are held to it.
    const struct
    {
        float distance;
        int curve;
        float fraction;
    } rows[] = {{-5.f, 0, 0.f}, {0.f, 0, 0.f},  {1.5f, 0, 0.5f},
                {3.f, 0, 1.f},  {6.f, 3, 0.5f}, {100.f, 3, 1.f}};
    for (const auto& r : rows)
    {
        const auto [curve, fraction] = spline->GetPointIdentificatorFromDistance(r.distance);
        EXPECT_EQ(curve, r.curve) << "distance " << r.distance;
        EXPECT_NEAR(fraction, r.fraction, 1e-5f) << "distance " << r.distance;
    }
    // By curve count, not by length.
    EXPECT_EQ(spline->GetPointIdentificationUnEvenlly(0.75f), std::make_pair(3, 0.5f));
    // The end must stay on the last curve at fraction 1; index 6 would start a curve that does not
    // exist.
    EXPECT_EQ(spline->GetPointIdentificationUnEvenlly(1.f), std::make_pair(3, 1.f));
    // An empty or reversed range of points has length 0, never a negative one.
    EXPECT_FLOAT_EQ(spline->GetLenghtFrom2ControlPoints(3, 3), 0.f);
    EXPECT_FLOAT_EQ(spline->GetLenghtFrom2ControlPoints(6, 3), 0.f);
    EXPECT_FLOAT_EQ(spline->GetDistanceFrom2CurveIndexes(1, 2), 6.f);
}

TEST_F(SplinesTest, ZeroLengthCurvesAndShortListsGiveDefinedPoints)
{
    // A curve of no length first: its fraction is 0, never NaN.
    auto* spline = Make({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                        {Mode::Free, Mode::Free, Mode::Free});
    const auto [curve, fraction] = spline->GetPointIdentificatorFromDistance(0.f);
    EXPECT_EQ(curve, 0);
    EXPECT_EQ(fraction, 0.f);
    ExpectNear(spline->GetWorldPoint(0.f), {0, 0, 0}, "start");
    ExpectNear(spline->GetWorldPoint(1.f), {3, 0, 0}, "end");
    // A curve needs four points. Lists of none, one and two must give a length of 0 and a usable
    // point without reading past their end.
    for (auto points : {std::vector<Vector3>{}, std::vector<Vector3>{{2, 0, 0}},
                        std::vector<Vector3>{{2, 0, 0}, {4, 0, 0}}})
    {
        auto* shortOne = Make(points, {Mode::Free});
        EXPECT_EQ(shortOne->Lenght(), 0.f);
        const Vector3 p = shortOne->GetWorldPoint(0.5f);
        EXPECT_FALSE(std::isnan(p.x)) << points.size() << " points";
    }
}

TEST_F(SplinesTest, MirroredJointMovesTheHandleOppositeTheOneNamed)
{
    // Points 2, 3 and 4 belong to the joint at 3 and share its mode. Naming handle 4 keeps it and
    // moves 2; naming the joint or handle 2 moves 4.
    const struct
    {
        int index;
        int moved;
    } rows[] = {{4, 2}, {3, 4}, {2, 4}};
    for (const auto& r : rows)
    {
        auto* spline = Make({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 2, 0}, {5, 0, 0}, {6, 0, 0}},
                            {Mode::Free, Mode::Free, Mode::Free});
        const std::vector<Vector3> before = spline->_points;
        spline->SetControlPointMode(r.index, Mode::Mirrored);
        const int fixed = r.moved == 2 ? 4 : 2;
        ExpectNear(spline->_points[fixed], before[fixed], "fixed handle through " + std::to_string(r.index));
        // Equal and opposite around the joint.
        ExpectNear(spline->_points[r.moved] - spline->_points[3], spline->_points[3] - spline->_points[fixed],
                   "mirrored through " + std::to_string(r.index));
    }
    // Aligned keeps the moved handle's own distance.
    auto* aligned = Make({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {3, 3, 0}, {5, 0, 0}, {6, 0, 0}},
                         {Mode::Free, Mode::Free, Mode::Free});
    aligned->SetControlPointMode(3, Mode::Aligned);
    // Handle 4 started 3 above the joint. It turns into line with handle 2 but stays 3 away, where
    // mirroring would have given it handle 2's distance.
    EXPECT_NEAR(Vector3::Distance(aligned->_points[3], aligned->_points[4]), 3.f, 1e-5f);
    ExpectNear((aligned->_points[4] - aligned->_points[3]).Normalized(),
               (aligned->_points[3] - aligned->_points[2]).Normalized(), "aligned direction");
    // Neither the first nor the last joint is aligned.
    auto* ends = TwoStraightCurves();
    ends->_points[1] = {1, 5, 0};
    const std::vector<Vector3> before = ends->_points;
    ends->SetControlPointMode(0, Mode::Mirrored);
    ends->SetControlPointMode(6, Mode::Mirrored);
    // An end joint has a handle on one side only, so there is nothing to line it up with and all
    // points must stay put.
    EXPECT_EQ(ends->_points, before);
}

TEST_F(SplinesTest, SmoothedJointPutsItsHandlesPartWayToItsNeighbours)
{
    // The handles start at (9, 9, 9), far from any right answer, so a handle left untouched shows
    // at once.
    auto* spline = Make({{0, 0, 0}, {9, 9, 9}, {9, 9, 9}, {4, 0, 0}, {9, 9, 9}, {9, 9, 9}, {4, 8, 0}},
                        {Mode::Free, Mode::Smoothed, Mode::Free});
    spline->SetControlPointMode(3, Mode::Smoothed);
    // Halfway from the joint at (4, 0) to its neighbours at (0, 0) and (4, 8) gives (2, 0) and (4,
    // 4). With 0.25 the handles lie a quarter of the way, at (3, 0) and (4, 2).
    ExpectNear(spline->_points[2], {2, 0, 0}, "handle before");
    ExpectNear(spline->_points[4], {4, 4, 0}, "handle after");
    spline->_smoothed = 0.25f;
    // Writing the field moves nothing by itself; the handles take the new fraction when the mode
    // is enforced again.
    spline->EnforceMode(3);
    ExpectNear(spline->_points[2], {3, 0, 0}, "handle before at a quarter");
    ExpectNear(spline->_points[4], {4, 2, 0}, "handle after at a quarter");
}

TEST_F(SplinesTest, MovingAJointCarriesItsHandlesAndMeasuresAgain)
{
    auto* spline = TwoStraightCurves();
    EXPECT_FLOAT_EQ(spline->Lenght(), 9.f);
    // The joint rises by 4 and both handles move by the same amount, which keeps the shape around
    // the joint.
    spline->SetControlPoint(3, {3, 4, 0});
    ExpectNear(spline->_points[2], {2, 4, 0}, "handle before follows");
    ExpectNear(spline->_points[4], {5, 4, 0}, "handle after follows");
    EXPECT_GT(spline->Lenght(), 9.f);
    // Moving the object needs no new measure: lengths are local.
    const float length = spline->Lenght();
    spline->GetTransform()->SetPosition({100, 0, 0});
    EXPECT_FLOAT_EQ(spline->Lenght(), length);
    ExpectNear(spline->GetWorldPoint(0.f), {100, 0, 0}, "start moved with the object");
    // A handle moved through a mirrored joint changes the curve on the other side too.
    auto* mirrored = TwoStraightCurves();
    mirrored->_modes[1] = Mode::Mirrored;
    // Reading the lengths before the edit fills the caches, so a stale value would show up below.
    EXPECT_FLOAT_EQ(mirrored->Lenght(), 9.f);
    EXPECT_FLOAT_EQ(mirrored->GetLenghtFrom2ControlPoints(3, 6), 6.f);
    // The mirrored joint at (3, 0) sends handle 4 to (4, 3), so the second curve bends although
    // only a point of the first was set. Both lengths have to be measured again.
    mirrored->SetControlPoint(2, {2, -3, 0});
    const float fresh = Bezier::GetLenght(mirrored->_points[3], mirrored->_points[4], mirrored->_points[5],
                                          mirrored->_points[6], 10);
    EXPECT_FLOAT_EQ(mirrored->GetLenghtFrom2ControlPoints(3, 6), fresh);
    // Without this the comparison above could pass on a curve that had never changed.
    EXPECT_NE(fresh, 6.f);
}

TEST_F(SplinesTest, EditingTheChainKeepsPointsModesAndLengthsTogether)
{
    auto* spline = Make({}, {});
    spline->Reset();
    spline->RemoveCurve();
    spline->RemoveAtCurve(0);
    EXPECT_EQ(spline->ControlPointCount(), 4) << "one curve is never removed";

    spline->AddCurve();
    // A further curve brings three points and one mode and shares the joint it starts from: 4 + 3
    // = 7 points, 3 modes, 2 lengths.
    EXPECT_EQ(spline->ControlPointCount(), 7);
    EXPECT_EQ(spline->_modes.size(), 3u);
    EXPECT_EQ(spline->CachedCurveLengths().size(), 2u);
    ExpectNear(spline->_points[6], {7, 0, 0}, "new end");
    EXPECT_FLOAT_EQ(spline->Lenght(), 6.f);

    spline->InsertCurve(1, Mode::Free);
    EXPECT_EQ(spline->ControlPointCount(), 10);
    EXPECT_EQ(spline->_modes.size(), 4u);
    EXPECT_EQ(spline->CachedCurveLengths().size(), 3u);
    // The new curve is folded up on the joint it was inserted at, so the path keeps its shape and
    // its total length of 6.
    EXPECT_NEAR(spline->GetLenghtFrom2ControlPoints(3, 6), 0.f, 1e-5f) << "the inserted curve has no length";
    EXPECT_NEAR(spline->Lenght(), 6.f, 1e-5f);
    // Inserting with a mode puts the handles of the joint the new curve starts from in line.
    auto* mirrored = Make({}, {});
    mirrored->Reset();
    mirrored->AddCurve();
    mirrored->InsertCurve(1, Mode::Mirrored);
    // The given mode belongs to the joint at point 3, where the inserted curve starts, which is
    // mode index 1.
    EXPECT_EQ(mirrored->_modes[1], Mode::Mirrored);
    ExpectNear(mirrored->_points[4] - mirrored->_points[3], mirrored->_points[3] - mirrored->_points[2],
               "handles of the inserted joint");

    spline->RemoveAtCurve(1);
    EXPECT_EQ(spline->ControlPointCount(), 7);
    EXPECT_EQ(spline->_modes.size(), 3u);
    spline->RemoveCurve();
    EXPECT_EQ(spline->ControlPointCount(), 4);
    // Removing curves has to drop their cached lengths too, or the total would stay at 6.
    EXPECT_FLOAT_EQ(spline->Lenght(), 3.f);
}

TEST_F(SplinesTest, LoadsFromContentWithFreshCaches)
{
    // The types must be registered before the scene is built, as the text refers to the component
    // by its type name.
    crafting::RegisterCraftingTypes();
    engine::Scene* scene = world.MakeScene();
    ASSERT_TRUE(engine::Content::BuildSceneFromText(*scene, R"({ "objects": [
        { "name": "Path", "components": [ { "type": "BezierSplines", "fields": { "_smoothed": 0.3,
          "_points": [[0,0,0],[1,0,0],[2,0,0],[3,0,0]], "_modes": ["Free", "Smoothed"] } } ] } ] })"));
    ASSERT_EQ(scene->RootCount(), 1u);
    auto* spline = scene->GetRootObjects()[0]->GetComponent<BezierSplines>();
    ASSERT_NE(spline, nullptr);
    EXPECT_FLOAT_EQ(spline->_smoothed, 0.3f);
    EXPECT_EQ(spline->_modes[1], Mode::Smoothed);
    // Four points make one curve, so one measured length must be there straight after loading,
    // with no edit to prompt it.
    EXPECT_EQ(spline->CachedCurveLengths().size(), 1u);
    EXPECT_FLOAT_EQ(spline->Lenght(), 3.f);
}

TEST(EnforceUtilsTest, RotatesAroundAPivot)
{
    const Vector3 p =
        EnforceUtils::RotatePointAroundPivot({2, 0, 0}, {1, 0, 0}, engine::Quaternion::Euler(0, 0, 90));
    // Relative to the pivot the point is (1, 0); a quarter turn makes that (0, 1), and adding the
    // pivot back gives (1, 1).
    ExpectNear(p, {1, 1, 0}, "quarter turn about z");
}
