/*
 * Winds wires around a sphere and checks the rings that result: where the bones lie, how they aim,
 * and what collider is baked from them. The fixture writes a wire template and its mesh asset to a
 * temporary folder and points the content root there. Maker then builds a ball, two markers and a
 * WindingMaker that refers to the template by name. Tests adjust the maker's fields, call
 * UpdateWinding, and collect the wires from beneath the parent object. The content root, template
 * cache, layer names and authoring switch outlive a single test, so the fixture's destructor puts
 * them back. The last test stands apart and drives a TangleViewMeshRenderer by hand.
 */
#include "crafting/CraftingTypes.h"
#include "crafting/wire/MaterialKeeper.h"
#include "crafting/wire/RubberGameObjectUtility.h"
#include "crafting/wire/TangleViewMeshRenderer.h"
#include "crafting/wire/WindingMaker.h"
#include "crafting/wire/WireController.h"
#include "crafting/wire/WireRingMesh.h"
#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using engine::SceneObject;
using engine::Vector3;

namespace
{
// The tolerance applies to each axis separately, so a failure names the component that is off, and
// two points may lie slightly further apart than the tolerance and still pass.
void ExpectNear(Vector3 got, Vector3 want, const std::string& what, float tolerance = 1e-4f)
{
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// A wire template with ten bones on a ring of radius 0.5, skinned to the generated ring mesh, in a
// content folder of its own.
struct WindingTest : ::testing::Test
{
    // Declared first, so it is constructed before the other members and destroyed after them; the
    // destructor's body still runs with a live world.
    engine::testing::World world;
    // One folder per test and process: CTest runs these tests side by side.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("craftball-wire-winding-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Read by the member initialiser, before the constructor body moves the root, so the
    // destructor can restore the value that was in force.
    std::string previousRoot = engine::Content::Root();
    // Kept at its defaults. The template's bones, the maker's bone count and the expected
    // positions come from here, while the mesh asset spells out 10 bones itself; the two must
    // agree.
    WireRingMesh::Settings ring;

    WindingTest()
    {
        world.MakeScene();
        engine::RegisterEngineTypes();
        crafting::RegisterCraftingTypes();
        // UpdateWinding refuses to run when no layer has this name, so it has to be set before a
        // test winds anything.
        engine::Layers::SetLayerName(9, "TemplateWire");
        std::filesystem::create_directories(root / "Templates");
        std::filesystem::create_directories(root / "Resources");
        std::ofstream(root / "Resources" / "WireRing.json")
            << R"({ "type": "Mesh", "fields": { "generator": "WireRing", "parameters": { "bonesCount": 10 } } })";
        std::ostringstream bones, refs;
        // One pass fills two lists with the same ids, b0 onwards: the child objects and the
        // references to them. The comma goes in front of each entry but the first, which keeps the
        // JSON free of a trailing comma.
        for (int b = 0; b < ring.bonesCount; ++b)
        {
            const Vector3 p = WireRingMesh::BonePosition(ring, b);
            bones << (b ? "," : "") << R"({ "id": "b)" << b << R"(", "name": "Bone)" << b
                  << R"(", "position": [)" << p.x << "," << p.y << "," << p.z << "] }";
            refs << (b ? "," : "") << R"({ "ref": "b)" << b << R"(", "component": "Transform" })";
        }
        // The same reference list is used twice, for the renderer's skin and for the controller's
        // m_bones, so index b means the same Transform in both.
        std::ofstream(root / "Templates" / "TestWire.json")
            << R"({ "objects": [ { "id": "wire", "name": "Wire", "components": [
                 { "type": "SkinnedMeshRenderer", "fields": { "sharedMesh": { "asset": "WireRing" }, "bones": [)"
            << refs.str() << R"(] } },
                 { "type": "MeshCollider" },
                 { "type": "WireController", "fields": {
                     "m_bones": [)"
            << refs.str() << R"(],
                     "m_meshRenderer": { "ref": "wire", "component": "SkinnedMeshRenderer" },
                     "m_collider": { "ref": "wire", "component": "MeshCollider" } } } ],
               "children": [)"
            << bones.str() << "] } ] }";
        // The root moves once the files exist. Clearing the cache as well keeps a TestWire loaded
        // from another test's folder in the same process from being reused.
        engine::Content::SetRoot(root.string());
        engine::Templates::ClearCache();
    }
    // The root is restored before the folder is removed, so the content root does not point at a
    // deleted directory. Authoring is switched off here because Wind turns it on.
    ~WindingTest() override
    {
        engine::Content::SetRoot(previousRoot);
        engine::Templates::ClearCache();
        engine::Layers::Reset();
        WireController::SetAuthoring(false);
        std::filesystem::remove_all(root);
    }

    // A wound object: a sphere of radius 0.3 at the origin; markers along `axis`.
    WindingMaker* Maker(float markerDistance, float interval, Vector3 axis = {1.f, 0.f, 0.f})
    {
        // The object on a layer of its own, so the rays see it and not the wires already made.
        auto* ball = SceneObject::Create("Ball");
        ball->SetLayer(3);
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* m1 = SceneObject::Create("Winding1");
        auto* m2 = SceneObject::Create("Winding2");
        m1->GetTransform()->SetPosition({0.f, 0.f, 0.f});
        m2->GetTransform()->SetPosition(axis * markerDistance);
        auto* parent = SceneObject::Create("Wires");
        auto* maker = SceneObject::Create("Maker")->AddComponent<WindingMaker>();
        maker->m_wireControllerPrefab = engine::TemplateRef("TestWire");
        maker->m_bonesCount = ring.bonesCount;
        maker->m_interval = interval;
        maker->m_winding1 = m1->GetTransform();
        maker->m_winding2 = m2->GetTransform();
        maker->m_wiresParent = parent->GetTransform();
        // A mask holds one bit per layer: 1 << 3 is 8, which selects the ball's layer alone. Both
        // passes need it, or one of them would look for the surface elsewhere.
        maker->m_rayCast = 1 << 3;
        maker->m_rayCastSecondPass = 1 << 3;
        return maker;
    }
    void Wind(Vector3 axis);

    // The baked collider's tube sections, taken in the mesh's order, step around the ring's centre
    // in one direction and come back to the first after one turn: a ring that folds back where it
    // starts has sections that step backwards there.
    void ExpectRingGoesRoundOnce(const WireController& wire) const
    {
        const engine::Mesh* baked = wire.m_collider->SharedMesh();
        ASSERT_NE(baked, nullptr);
        // Vertices are read as runs of six, one run per tube section. A mesh built with another
        // number of sides would break the section count asserted below.
        const int sides = 6;
        const int sections = static_cast<int>(baked->Vertices().size()) / sides;
        ASSERT_EQ(sections, ring.bonesCount * ring.segmentsPerBone);
        // Serves both as the plane to flatten the spokes into and as the axis that gives each
        // angle its sign.
        const Vector3 normal = wire.m_forwardVector;
        std::vector<Vector3> spokes;
        for (int r = 0; r < sections; ++r)
        {
            // The mean of a section's six vertices is the tube's centre line at that point, so the
            // tube's thickness drops out. Subtracting the ring's centre and flattening leaves a
            // spoke whose direction alone matters.
            Vector3 c;
            for (int k = 0; k < sides; ++k)
                c += baked->Vertices()[static_cast<size_t>(r * sides + k)];
            spokes.push_back(
                Vector3::ProjectOnPlane(c / static_cast<float>(sides) - wire.m_localCenter, normal));
        }
        float turned = 0.f;
        // Zero means not yet known. The first step decides the sense of rotation, so a ring may
        // run either way, but the later steps must keep to it.
        float direction = 0.f;
        for (int r = 0; r < sections; ++r)
        {
            const Vector3 a = spokes[static_cast<size_t>(r)];
            // The modulo pairs the last section with section 0, so the closing step is checked
            // like the others.
            const Vector3 b = spokes[static_cast<size_t>((r + 1) % sections)];
            const float step = Vector3::SignedAngle(a, b, normal);
            if (direction == 0.f)
                direction = step > 0.f ? 1.f : -1.f;
            // Multiplying by the direction makes a forward step positive. If the ring starts at +9
            // degrees a step, a fold gives -9 and fails the lower bound, while a skipped stretch
            // of the ring exceeds the upper one.
            EXPECT_GT(step * direction, 4.f) << "section " << r << " steps on round the ring";
            EXPECT_LT(step * direction, 25.f) << "section " << r << " steps on round the ring";
            turned += step;
        }
        // The signed steps are summed, so backward ones would cancel forward ones, and a ring
        // running round twice would give 720.
        EXPECT_NEAR(std::fabs(turned), 360.f, 1.f) << "one turn";
    }
    std::vector<WireController*> Wires(WindingMaker* maker)
    {
        // Wind treats entry k as the ring k intervals from the first marker, so it depends on the
        // order of this list.
        return maker->m_wiresParent->GetSceneObject()->GetComponentsInChildren<WireController>();
    }
};
} // namespace

TEST_F(WindingTest, RingsFollowTheMarkersAtTheInterval)
{
    const struct
    {
        float distance;
        float interval;
        // The expected counts are the whole intervals that fit, plus one ring at the first marker:
        // 0.025 / 0.01 holds two, giving 3 rings, and a distance of 0 still gives 1. An interval
        // of 0 gives no rings instead of a division by zero.
        int rings;
    } rows[] = {{0.025f, 0.01f, 3}, {0.02f, 0.01f, 3}, {0.f, 0.01f, 1}, {0.1f, 0.05f, 3}, {0.1f, 0.f, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(Maker(r.distance, r.interval)->RingCount(), r.rings) << r.distance << " / " << r.interval;
}

TEST_F(WindingTest, BonesLieOnTheSurfaceAroundTheAxisAndTheRingClosesCleanly)
{
    // Along x (parallel to the screen, as the areas are laid out), along y, and along z, which the
    // sweep levels first.
    for (const Vector3 axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}})
        Wind(axis);
}

// Being a function of its own, a failed ASSERT ends the current axis and the caller's loop goes on
// to the next. Balls from earlier axes remain in the scene, but they have the same centre and
// radius, so the surface the rays meet is unchanged.
void WindingTest::Wind(Vector3 axis)
{
    SCOPED_TRACE("axis " + std::to_string(axis.x) + "," + std::to_string(axis.y) + "," +
                 std::to_string(axis.z));
    // Must precede the winding, because the bone snapshots counted further down are expected from
    // a winding done in authoring mode.
    WireController::SetAuthoring(true);
    WindingMaker* maker = Maker(0.025f, 0.01f, axis);
    ASSERT_TRUE(maker->UpdateWinding());
    const std::vector<WireController*> wires = Wires(maker);
    ASSERT_EQ(wires.size(), 3u);
    for (size_t k = 0; k < wires.size(); ++k)
    {
        // Rings sit at 0, 0.01 and 0.02 along the axis; the second marker, at 0.025, gets none of
        // its own.
        const float z = 0.01f * static_cast<float>(k);
        const auto along = [&](Vector3 p) { return Vector3::Dot(p, axis); };
        const auto across = [&](Vector3 p) { return p - axis * along(p); };
        const std::vector<engine::Transform*> bones = wires[k]->Bones();
        ASSERT_EQ(bones.size(), 10u);
        for (size_t b = 0; b < bones.size(); ++b)
        {
            const Vector3 p = bones[b]->Position();
            EXPECT_NEAR(along(p), z, 1e-3f) << "ring " << k << " bone " << b << " stays in its ring's plane";
            // Measured from the sphere's centre, not from the axis. The ring at 0.02 has a radius
            // of about 0.2993, yet its bones are still 0.3 from the origin.
            EXPECT_NEAR(p.Magnitude(), 0.3f, 2e-3f) << "ring " << k << " bone " << b << " on the surface";
        }
        // 36 degrees a bone all the way round, the closing bone 9 to bone 0 included: no bone lies on
        // another, so the ring does not fold back where it starts.
        for (size_t b = 0; b < bones.size(); ++b)
            EXPECT_NEAR(Vector3::Angle(across(bones[b]->Position()),
                                       across(bones[(b + 1) % bones.size()]->Position())),
                        36.f, 0.5f)
                << "ring " << k << " bones " << b << " and the next";
        // Every bone faces the next, the closing one included (the aim before the wire's extra turn).
        for (size_t b = 0; b < bones.size(); ++b)
        {
            // The extra turn was applied on the right of the aim, so its inverse has to be
            // multiplied on the right as well; on the left it would turn about the wrong axes.
            const Vector3 aim =
                (bones[b]->Rotation() *
                 engine::Quaternion::Inverse(engine::Quaternion::Euler(wires[k]->m_additionalRotation))) *
                Vector3::Forward();
            const Vector3 toNext = bones[(b + 1) % bones.size()]->Position() - bones[b]->Position();
            // A dot product of 0.999 allows roughly 2.5 degrees between the aim and the direction
            // to the next bone.
            EXPECT_GT(Vector3::Dot(aim, toNext.Normalized()), 0.999f) << "ring " << k << " bone " << b;
        }
        ExpectRingGoesRoundOnce(*wires[k]);
        // The ring's normal runs along the winding axis.
        EXPECT_NEAR(std::fabs(along(wires[k]->ForwardVector())), 1.f, 1e-3f);
        EXPECT_FALSE(wires[k]->IsConvex()) << "the winding leaves wires as triangle meshes";
        EXPECT_EQ(wires[k]->m_boneItems.size(), 10u) << "authoring snapshots";
        EXPECT_EQ(wires[k]->GetSceneObject()->Layer(), 0) << "back on its own layer";
    }
    // Winding again replaces the wires rather than adding to them.
    ASSERT_TRUE(maker->UpdateWinding());
    // The list is fetched again because the pointers in wires belong to the replaced objects and
    // must not be used after the second winding.
    EXPECT_EQ(Wires(maker).size(), 3u);
}

TEST_F(WindingTest, ARingWhoseRaysAllMissKeepsItsBonesAndGetsAFreshCollider)
{
    // With both markers at the origin there is exactly one ring to look at.
    WindingMaker* maker = Maker(0.f, 0.01f);
    // The ball is on layer 3, so a mask for layer 5 cannot find it. UpdateWinding still reports
    // success: rays that miss are not an error.
    maker->m_rayCast = 1 << 5; // nothing on that layer
    maker->m_rayCastSecondPass = 1 << 5;
    ASSERT_TRUE(maker->UpdateWinding());
    const std::vector<WireController*> wires = Wires(maker);
    ASSERT_EQ(wires.size(), 1u);
    for (int b = 0; b < ring.bonesCount; ++b)
        ExpectNear(wires[0]->Bones()[static_cast<size_t>(b)]->LocalPosition(),
                   WireRingMesh::BonePosition(ring, b), "template position of bone " + std::to_string(b));
    auto* collider = wires[0]->GetSceneObject()->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider->SharedMesh(), nullptr);
    EXPECT_EQ(collider->SharedMesh()->VertexCount(), wires[0]->m_meshRenderer->SharedMesh()->VertexCount());
    // At rest the baked ring is the generated ring.
    const std::vector<Vector3>& baked = collider->SharedMesh()->Vertices();
    const std::vector<Vector3>& rest = wires[0]->m_meshRenderer->SharedMesh()->Vertices();
    // A sample is enough. Since 17 leaves remainder 5 when divided by 6, successive samples land
    // on different sides of the tube instead of tracing one edge.
    for (size_t i = 0; i < rest.size(); i += 17)
        ExpectNear(baked[i], rest[i], "vertex " + std::to_string(i), 1e-3f);
}

TEST_F(WindingTest, BadSettingsAreRefusedWithAReason)
{
    WindingMaker* few = Maker(0.02f, 0.01f);
    few->m_bonesCount = 2;
    EXPECT_FALSE(few->UpdateWinding());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "at least 3 bones"));
    // This maker's own settings are valid, so the refusal can come only from the layer names being
    // dropped on the next line. The ball is unaffected, as its layer was given by number.
    WindingMaker* noLayer = Maker(0.02f, 0.01f);
    engine::Layers::Reset();
    EXPECT_FALSE(noLayer->UpdateWinding());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "no layer named TemplateWire"));
    EXPECT_TRUE(Wires(noLayer).empty());
}

TEST_F(WindingTest, MaterialsAlternateOverTheWiresAndLayersMoveWholeSubtrees)
{
    // Four intervals of 0.01 fit into 0.04, so five wires are made. The odd count makes the
    // colours start and end on red.
    WindingMaker* maker = Maker(0.04f, 0.01f);
    // Added before winding, so the materials are already in place when UpdateWinding creates the
    // wires.
    auto* keeper = maker->m_wiresParent->GetSceneObject()->AddComponent<MaterialKeeper>();
    engine::Material* red = engine::Material::Create("Unlit/Color");
    engine::Material* blue = engine::Material::Create("Unlit/Color");
    keeper->m_materials = {red, blue};
    ASSERT_TRUE(maker->UpdateWinding());
    const std::vector<WireController*> wires = Wires(maker);
    ASSERT_EQ(wires.size(), 5u);
    for (size_t i = 0; i < wires.size(); ++i)
        EXPECT_EQ(wires[i]->SharedMaterial(), i % 2 == 0 ? red : blue) << "wire " << i;

    // Bones are children of the wires, which are children of this parent, so checking them shows
    // that the move reaches below the direct children.
    RubberGameObjectUtility::MoveToLayer(maker->m_wiresParent->GetSceneObject(), 7);
    EXPECT_EQ(maker->m_wiresParent->GetSceneObject()->Layer(), 7);
    for (WireController* wire : wires)
        for (engine::Transform* bone : wire->Bones())
            EXPECT_EQ(bone->GetSceneObject()->Layer(), 7);
}

TEST_F(WindingTest, BoneChainFollowsTheChildrenInReverse)
{
    auto* holder = SceneObject::Create("Tangle");
    std::vector<engine::Ref<engine::Transform>> bones;
    for (int i = 0; i < 4; ++i)
    {
        SceneObject::Create("Child" + std::to_string(i), holder->GetTransform())
            ->GetTransform()
            ->SetPosition({static_cast<float>(i), 0.f, 0.f});
        bones.push_back(SceneObject::Create("Bone" + std::to_string(i))->GetTransform());
    }
    // Bone i starts where child 3 - i is: a bone aims at where its successor stood before this frame.
    for (int i = 0; i < 4; ++i)
        bones[static_cast<size_t>(i)]->SetPosition({static_cast<float>(3 - i), 0.f, 0.f});
    // OnCreate is called by hand after m_Bones is filled, so that the reversed list has bones to
    // be built from.
    auto* tangle = holder->AddComponent<TangleViewMeshRenderer>();
    tangle->m_Bones = bones;
    tangle->OnCreate();
    ASSERT_EQ(tangle->ReversedBones().front().Get(), bones.back().Get());
    tangle->OnUpdate();
    // Reversed entry k is bone 3 - k and ends up on child k, at x = k. Entry 0 is bone 3, which
    // takes its place from Child0 at x = 0 and looks towards x = 1.
    for (int k = 0; k < 4; ++k)
        ExpectNear(tangle->ReversedBones()[static_cast<size_t>(k)]->Position(),
                   {static_cast<float>(k), 0.f, 0.f}, "reversed bone " + std::to_string(k));
    ExpectNear(tangle->ReversedBones()[0]->Forward(), {1.f, 0.f, 0.f}, "aimed at the next");
    ExpectNear(tangle->ReversedBones()[3]->Forward(), {1.f, 0.f, 0.f},
               "the last points on past its neighbours");
}
