/*
 * Checks the generated ball meshes from three sides: their geometry, their exact bytes and the
 * handling of bad settings. The first two register the generators and then create meshes by
 * generator name with a record of parameters, while the last calls BallMesh::Create directly. The
 * geometry checks use tolerances and describe what a ball must look like; the fingerprints allow
 * no difference at all. A test world is set up before a mesh is made, and its log is where the
 * refusals are looked up.
 */
#include "crafting/model/BallMesh.h"

#include "engine/content/Value.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGenerators.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using engine::Value;
using engine::Vector3;

constexpr float Pi = 3.14159265f;

struct ShapeRow
{
    // One shape to build. Parameters that the record leaves out keep the generator's defaults, so
    // an empty record asks for the default shape.
    const char* name;
    const char* generator;
    Value::Record parameters;
    // Expected half extents of the bounds (x, y) and whether the radius varies around the equator
    // (grooves or bulges crossing it).
    float halfWidth, halfHeight;
    bool shaped;
};

class BallMeshShapes : public ::testing::TestWithParam<ShapeRow>
{
  protected:
    // Members are constructed before this body runs, so the world already exists when the
    // generators are registered.
    BallMeshShapes() { BallMesh::RegisterGenerators(); }
    engine::testing::World world;
};

// Every level ball: about 10,000 vertices, outward faces and normals, u around the up axis as the
// pattern reveal reads it, and the silhouette its parameters ask for.
TEST_P(BallMeshShapes, MakesAClosedRoundModel)
{
    const ShapeRow& row = GetParam();
    engine::Mesh* mesh = engine::MeshGenerators::Create(row.generator, row.parameters);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GE(mesh->VertexCount(), 9500);
    EXPECT_LE(mesh->VertexCount(), 10500);
    const std::vector<Vector3>& v = mesh->Vertices();
    const std::vector<Vector3>& n = mesh->Normals();
    std::vector<engine::Vector4> uv;
    mesh->GetUVs(0, uv);
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(uv.size(), v.size());

    // Size is the full extent, so it is halved to compare with the row. For example, radius 0.5
    // with height 0.7 gives a half height of 0.35.
    const Vector3 size = mesh->GetBounds().Size();
    EXPECT_NEAR(size.x * 0.5f, row.halfWidth, 0.02f);
    EXPECT_NEAR(size.y * 0.5f, row.halfHeight, 0.02f);

    float minRadius = 1e9f, maxRadius = 0.f;
    for (size_t i = 0; i < v.size(); ++i)
    {
        EXPECT_NEAR(n[i].Magnitude(), 1.f, 1e-3f) << i;
        // The ball is centred on the origin, so a vertex's position also serves as its outward
        // direction. A positive dot product means that the normal points away from the centre.
        ASSERT_GT(Vector3::Dot(n[i], v[i]), 0.f) << "normal " << i << " points outward";
        // Distance from the up axis. Close to the poles it nears zero and the angle around the
        // axis loses its meaning, so those vertices skip the u check.
        const float flat = std::sqrt(v[i].x * v[i].x + v[i].z * v[i].z);
        if (flat > 0.05f)
        {
            // u = 0.5 faces +z; the angle runs with u from -180 to 180 degrees.
            const float angle = std::atan2(v[i].x, v[i].z);
            // For example, u = 0.75 gives 0.25 * 2 * Pi, a quarter turn, which is the direction of
            // +x because atan2 takes x first here.
            float expected = (uv[i].x - 0.5f) * 2.f * Pi;
            // The seam holds the same place twice, with u at 0 and at 1, while atan2 reports only
            // one of Pi and -Pi. If the angle is Pi and u = 0 expects -Pi, adding a full turn
            // brings the two together.
            if (std::abs(angle - expected) > Pi) // the doubled seam column
                expected += angle > expected ? 2.f * Pi : -2.f * Pi;
            ASSERT_NEAR(angle, expected, 1e-3f) << i;
        }
        // Only vertices in a thin band around the equator count here, so a flattened or tapered
        // outline does not pass for grooves.
        if (std::abs(v[i].y) < 0.01f)
        {
            minRadius = std::min(minRadius, flat);
            maxRadius = std::max(maxRadius, flat);
        }
    }
    EXPECT_EQ(maxRadius - minRadius > 0.004f, row.shaped) << minRadius << " .. " << maxRadius;

    const std::vector<int> t = mesh->Triangles();
    ASSERT_EQ(t.size() % 3, 0u);
    int inward = 0;
    for (size_t i = 0; i < t.size(); i += 3)
    {
        const Vector3 a = v[static_cast<size_t>(t[i])], b = v[static_cast<size_t>(t[i + 1])],
                      c = v[static_cast<size_t>(t[i + 2])];
        // The cross product gives the face's direction from its winding, and a + b + c points from
        // the origin toward the face's middle. It is three times the centroid, but only the sign
        // matters. A triangle without area gives zero and is not counted as inward.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), a + b + c) < 0.f)
            ++inward;
    }
    EXPECT_EQ(inward, 0) << "front faces wind outward";
}

// Seams and lobes make the radius change on the way around the equator, so those rows expect true.
// The belted ball expects false, as its radius there stays even.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BallMeshShapes,
    ::testing::Values(
        ShapeRow{"Round", "PaperBall", {}, 0.5f, 0.5f, false},
        ShapeRow{"Flattened", "PaperBall", {{"height", Value(0.7f)}}, 0.5f, 0.35f, false},
        ShapeRow{"Large", "PaperBall", {{"radius", Value(1.f)}}, 1.f, 1.f, false},
        ShapeRow{"Lobed", "PaperBall", {{"lobes", Value(6)}, {"lobeDepth", Value(0.06f)}}, 0.49f, 0.5f, true},
        ShapeRow{"Seams", "PaperBall", {{"seams", Value(4)}}, 0.5f, 0.5f, true},
        ShapeRow{"Belted", "PaperBall", {{"belts", Value(1)}}, 0.5f, 0.5f, false},
        ShapeRow{"Boxy", "PaperBall", {{"squareness", Value(3.f)}}, 0.5f, 0.5f, true},
        ShapeRow{"Cube", "PaperBallPanels", {}, 0.5f, 0.5f, true},
        ShapeRow{"Octa", "PaperBallPanels", {{"panels", Value("Octa")}}, 0.5f, 0.485f, false},
        ShapeRow{"Tennis", "PaperBallPanels", {{"panels", Value("Tennis")}}, 0.5f, 0.5f, true}),
    [](const ::testing::TestParamInfo<ShapeRow>& info) { return std::string(info.param.name); });

// The bytes of a mesh's vertices, normals, uvs and triangles, FNV-1a.
uint64_t Fingerprint(const engine::Mesh& mesh)
{
    uint64_t h = 1469598103934665603ull;
    // The lambda carries h from one call to the next, so the result depends on the order of the
    // buffers as well as on their contents. Raw bytes are hashed: even 0.0 and -0.0 give different
    // results.
    auto mix = [&h](const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            h = (h ^ bytes[i]) * 1099511628211ull;
    };
    std::vector<engine::Vector2> uv;
    mesh.GetUVs(0, uv);
    const std::vector<int> t = mesh.Triangles();
    mix(mesh.Vertices().data(), mesh.Vertices().size() * sizeof(Vector3));
    mix(mesh.Normals().data(), mesh.Normals().size() * sizeof(Vector3));
    // Read as Vector2, so two components for each vertex enter the hash.
    mix(uv.data(), uv.size() * sizeof(engine::Vector2));
    mix(t.data(), t.size() * sizeof(int));
    return h;
}

// The balls are part of every picture and of the physics, so the generator's numbers are pinned to the
// last bit (these fingerprints were taken from the one-thread generator): a faster build of the same
// shapes must not move a vertex.
TEST(BallMeshTest, ShapesStayTheSameToTheLastBit)
{
    engine::testing::World world;
    BallMesh::RegisterGenerators();
    struct Row
    {
        const char* name;
        const char* generator;
        Value::Record parameters;
        uint64_t fingerprint;
    };
    // A fingerprint belongs to its exact parameters, so changing a row's settings or the shape on
    // purpose also means a new number. The last row asks for very few rings and segments, which
    // covers the small end of the generator.
    const Row rows[] = {
        {"Round", "PaperBall", {}, 5700273169115529512ull},
        {"Egg",
         "PaperBall",
         {{"height", Value(1.25f)}, {"taper", Value(0.22f)}, {"belts", Value(3)}},
         48009239414497036ull},
        {"Swirl",
         "PaperBall",
         {{"lobes", Value(6)}, {"lobeDepth", Value(0.1f)}, {"twist", Value(200.f)}},
         16088563143869999653ull},
        {"Melon", "PaperBall", {{"seams", Value(12)}, {"seamWidth", Value(0.04f)}}, 10044732302420474198ull},
        {"Dice",
         "PaperBallPanels",
         {{"squareness", Value(3.2f)}, {"puff", Value(0.02f)}},
         14624233284522865431ull},
        {"Gem",
         "PaperBallPanels",
         {{"panels", Value("Octa")}, {"squareness", Value(1.7f)}},
         17386333444934581818ull},
        {"Tennis",
         "PaperBallPanels",
         {{"panels", Value("Tennis")}, {"puff", Value(0.015f)}},
         8036243275865605675ull},
        {"Coarse", "PaperBall", {{"rings", Value(3)}, {"segments", Value(5)}}, 4090623300578405378ull},
    };
    for (const Row& row : rows)
    {
        engine::Mesh* mesh = engine::MeshGenerators::Create(row.generator, row.parameters);
        ASSERT_NE(mesh, nullptr) << row.name;
        // One number covers four buffers, so a mismatch tells which shape changed but not which
        // vertex or buffer.
        EXPECT_EQ(Fingerprint(*mesh), row.fingerprint) << row.name;
    }
}

TEST(BallMeshTest, BadSettingsMakeNoMeshAndSayWhy)
{
    engine::testing::World world;
    struct Row
    {
        const char* name;
        BallMesh::Settings settings;
    };
    // Three sets of defaults, each with a single field out of range, so a refusal can only come
    // from that field. Two rings are too few, while the Coarse shape above shows that three are
    // accepted.
    BallMesh::Settings fewRings, noRadius, noHeight;
    fewRings.rings = 2;
    noRadius.radius = 0.f;
    noHeight.height = -1.f;
    for (const Row& row : {Row{"rings", fewRings}, Row{"radius", noRadius}, Row{"height", noHeight}})
    {
        EXPECT_EQ(BallMesh::Create(row.settings), nullptr) << row.name;
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "BallMesh")) << row.name;
    }
    // An unknown layout is milder than a bad number: a mesh is still made, and a warning that
    // quotes the name takes the place of the error.
    BallMesh::Settings unknown;
    unknown.panels = "Hexagons";
    EXPECT_NE(BallMesh::Create(unknown), nullptr) << "an unknown panel layout falls back to the cube";
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "Hexagons"));
}

} // namespace
