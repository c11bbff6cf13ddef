/*
 * Checks groups of several paths that are numbered and measured as one run of points. The same two
 * short paths serve as input throughout, with a gap of length 1 between them, so each test shows
 * whether the jump is counted. Queries on the raw group come first, then the processed group with
 * its distances and neighbours, and last the conversion to world space and the debug lines drawn
 * from it.
 */
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/DebugDraw.h"
#include "engine/testing/World.h"
#include "toolkit/paths/ProcessedPathGroup.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using engine::Vector2;
using engine::Vector3;
using namespace TamselExtra::Pathings;

namespace
{
// Three steps of length 1: along path 0, up across the gap, and along path 1.
PathGroup TwoPaths()
{
    PathGroup g;
    g.paths.resize(2);
    g.paths[0].points = {{0, 0, 0}, {1, 0, 0}};
    g.paths[1].points = {{1, 1, 0}, {2, 1, 0}};
    return g;
}
} // namespace

TEST(PathGroupTest, NumberingDetailsAndPositions)
{
    const PathGroup g = TwoPaths();
    EXPECT_EQ(g.DetailsCount(), 4);
    struct Row
    {
        int index;
        std::optional<Vector3> position;
        int path, point;
    };
    // Negative indices count back from the end, so -1 is the last point and -4 the first. Beyond
    // either end there is no detail, and the path and point columns of those rows are not read.
    const Row rows[] = {{-1, Vector3(2, 1, 0), 1, 1}, {0, Vector3(0, 0, 0), 0, 0},
                        {2, Vector3(1, 1, 0), 1, 0},  {-4, Vector3(0, 0, 0), 0, 0},
                        {-5, std::nullopt, 0, 0},     {4, std::nullopt, 0, 0}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.index);
        const auto d = g.GetDetail(r.index);
        ASSERT_EQ(d.has_value(), r.position.has_value());
        if (!d)
            continue;
        EXPECT_EQ(d->position, *r.position);
        EXPECT_EQ(d->pathIndex, r.path);
        EXPECT_EQ(d->pointIndex, r.point);
    }
    EXPECT_EQ(g.LastDetail()->position, Vector3(2, 1, 0));
    EXPECT_FALSE(PathGroup{}.FirstDetail());

    // Counts the points in the paths before the given one. Too low an index gives 0 and too high a
    // one the full 4.
    const int untilRows[][2] = {{-1, 0}, {0, 0}, {1, 2}, {2, 4}, {9, 4}};
    for (const auto& r : untilRows)
        EXPECT_EQ(g.GetPointsUntilPath(r[0]), r[1]) << r[0];

    // The index runs on across the gap: 1.5 is halfway between the end of path 0 and the start of
    // path 1. Here a negative index clamps to the first point instead of counting from the end.
    const std::pair<float, Vector3> positions[] = {
        {0.5f, {0.5f, 0, 0}}, {1.5f, {1, 0.5f, 0}}, {7, {2, 1, 0}}, {-3, {0, 0, 0}}, {3, {2, 1, 0}}};
    for (const auto& [index, expected] : positions)
        EXPECT_EQ(g.GetPosition(index), expected) << index;
    EXPECT_EQ(PathGroup{}.GetPosition(1), Vector3()) << "a group without points";
    // A single point leaves nothing to blend, so any index has to return that point.
    PathGroup single;
    single.paths.resize(1);
    single.paths[0].points = {{5, 5, 5}};
    EXPECT_EQ(single.GetPosition(-1), Vector3(5, 5, 5));
    EXPECT_EQ(single.GetPosition(3), Vector3(5, 5, 5));

    std::vector<PathGroup::PointDetail> cached;
    g.ExplodeGroup(cached);
    // The second call appends to the vector instead of replacing its content, hence 8 entries with
    // the first point again at position 4.
    g.ExplodeGroup(cached);
    ASSERT_EQ(cached.size(), 8u);
    EXPECT_EQ(cached[4].position, Vector3(0, 0, 0));
}

TEST(PathGroupTest, ProcessedGroupFieldsAndQueries)
{
    const ProcessedPathGroup pg(TwoPaths());
    EXPECT_EQ(pg.pathCount, 2);
    EXPECT_FLOAT_EQ(pg.length, 3);
    // The total includes the jump between the paths, while pathDist leaves it out and so stands
    // still at 1 from the second point to the third.
    const float totals[] = {0, 1, 2, 3}, pathDists[] = {0, 1, 1, 2}, deltas[] = {0, 1, 1, 1};
    ASSERT_EQ(pg.points.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // Indices in a processed group start at 1, unlike those of a ProcessedLinearPath, which
        // start at 0.
        EXPECT_EQ(pg.points[i]->index, i + 1);
        EXPECT_FLOAT_EQ(pg.points[i]->totalDist, totals[i]);
        EXPECT_FLOAT_EQ(pg.points[i]->pathDist, pathDists[i]);
        EXPECT_FLOAT_EQ(pg.points[i]->deltaDist, deltas[i]);
    }
    EXPECT_EQ(pg.points[2]->pathIndex, 1);
    EXPECT_EQ(pg.points[2]->pointIndex, 0);
    EXPECT_EQ(pg.points[1]->dir, Vector3(0, 1, 0)) << "the jump counts as the next segment";
    EXPECT_EQ(pg.points[3]->dir, Vector3(1, 0, 0));
    EXPECT_EQ(pg.points[0]->prev(), nullptr);
    EXPECT_EQ(pg.points[3]->next(), nullptr);

    const ProcessedPathGroup line(std::vector<Vector2>{{0, 0}, {0, 2}});
    EXPECT_FLOAT_EQ(line.length, 2);
    EXPECT_EQ(line.InterpolateNormalized(0.5f)->position(), Vector3(0, 1, 0));
    EXPECT_EQ(line.Interpolate(5)->position(), Vector3(0, 2, 0));
    EXPECT_FALSE(line.Interpolate(5, false).has_value());
    // Index 7 becomes the last point at distance 2, and stepping back 1 gives distance 1.
    EXPECT_EQ(line.InterpolateFromPoint(7, -1)->position(), Vector3(0, 1, 0)) << "the index is clamped first";
    EXPECT_FALSE(line.InterpolateFromPoint(7, -1, false).has_value());
    // This takes a fractional point index, not a distance: a quarter of a segment of length 2 is
    // 0.5.
    EXPECT_EQ(line.InterpolatePosition(0.25f)->position(), Vector3(0, 0.5f, 0));
    // Length 3 with four samples gives steps of 1, which land exactly on the points.
    EXPECT_EQ(pg.Explode(4), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}}));
    EXPECT_EQ(pg.SmoothExplode(4).size(), 4u);
    EXPECT_TRUE(ProcessedPathGroup(PathGroup{}).points.empty());
    EXPECT_EQ(ProcessedPathGroup(std::vector<Vector3>{{1, 2, 3}}).length, 0.f);
}

namespace
{
// Has no behaviour of its own; it only gives the conversions a component whose transform they can
// use.
class Anchor : public engine::Component
{
};
} // namespace

TEST(PathGroupTest, WorldPositionsAndGizmoLines)
{
    engine::testing::World world;
    world.MakeScene();
    world.Step();
    auto* anchor = engine::SceneObject::Create("anchor")->AddComponent<Anchor>();
    anchor->GetTransform()->SetPosition({10, 0, 0});
    anchor->GetTransform()->SetLocalScale({2, 2, 2});
    EXPECT_EQ(PathGroup::WorldPos({1, 0, 0}, nullptr), Vector3(1, 0, 0));
    // Scale comes before translation: 1 times 2 plus 10 is 12. LocalPos undoes it in reverse.
    EXPECT_EQ(PathGroup::WorldPos({1, 0, 0}, anchor), Vector3(12, 0, 0));
    EXPECT_EQ(PathGroup::LocalPos({12, 0, 0}, anchor), Vector3(1, 0, 0));

    TwoPaths().OnDrawGizmos(anchor, engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 0.5f));
    const auto lines = engine::DebugDraw::Lines();
    // One line per path and one for the link between them, in the order of the points.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].from, Vector3(10, 0, 0));
    EXPECT_EQ(lines[0].to, Vector3(12, 0, 0));
    EXPECT_FLOAT_EQ(lines[0].color.a, 0.6f);
    EXPECT_EQ(lines[1].from, Vector3(12, 0, 0)) << "the link from path 0's end to path 1's start";
    EXPECT_EQ(lines[1].to, Vector3(12, 2, 0));
    // The link fades more than the paths do: its alpha drops from 0.5 to 0.15, that of a path from
    // 1 to 0.6.
    EXPECT_EQ(lines[1].color, engine::Color(0, 0, 1, 0.15f));
    EXPECT_EQ(lines[2].to, Vector3(14, 2, 0));
    EXPECT_FLOAT_EQ(lines[2].color.r, 1.f);
}
