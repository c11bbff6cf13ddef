/*
 * Puts a camera, a knife surface, a knife and a cutting service into an otherwise empty scene and
 * checks which strokes cut a wire. Most tests hand screen positions straight to the service; the
 * drag test goes through scripted input and stepped frames instead. The service turns a screen
 * point into a knife position on the surface, gives the knife's mover a target, and reports a cut
 * through an event that the rig collects in one list. The rig has to be started before positions
 * are sent. The last test stands apart and checks how cut sounds are spaced and pitched.
 */
#include "crafting/rubber/CutService.h"
#include "crafting/CraftingTypes.h"
#include "crafting/camera/SmoothDampTransform.h"
#include "crafting/rubber/AudioService.h"
#include "crafting/rubber/Knife.h"
#include "crafting/wire/WireController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/math/Quaternion.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using engine::SceneObject;
using engine::Vector3;

namespace
{
// The two layers must differ: the service gets one mask for the surface the knife moves on (1 <<
// 10) and another for what it may cut (1 << 8).
constexpr int SurfaceLayer = 10;
constexpr int WireLayer = 8;

// A camera 5 units before the origin looking along +z, a knife surface 2 units wide and 3 high at
// z = 0.5, and wires as thin upright slabs at the origin whose normal the test chooses.
struct CutRig : ::testing::Test
{
    engine::testing::World world;
    engine::Camera* camera = nullptr;
    CutService* service = nullptr;
    Knife* knife = nullptr;
    SmoothDampTransform* mover = nullptr;
    SceneObject* pieces = nullptr;
    std::vector<WireController*> cut;

    CutRig()
    {
        world.MakeScene();
        engine::RegisterEngineTypes();
        crafting::RegisterCraftingTypes();
        engine::Input::Install();
        auto* eye = SceneObject::Create("Camera");
        eye->GetTransform()->SetPosition({0.f, 0.f, -5.f});
        camera = eye->AddComponent<engine::Camera>();
        // A fixed target of 540 by 960 pixels, with the matching aspect, settles the pixel
        // coordinates that the drag test counts in.
        camera->SetTargetTexture(engine::RenderTexture::Create(540, 960));
        camera->SetAspect(540.f / 960.f);

        auto* surface = SceneObject::Create("KnifeSurface");
        surface->SetLayer(SurfaceLayer);
        surface->GetTransform()->SetPosition({0.f, 0.f, 0.5f});
        // With a depth of 0.05 around z = 0.5 the face towards the camera lies at z = 0.475, the
        // number the sampling test starts from.
        surface->AddComponent<engine::BoxCollider>()->SetSize({2.f, 3.f, 0.05f});

        auto* knifeObject = SceneObject::Create("Knife");
        knifeObject->GetTransform()->SetPosition({-0.8f, 0.f, 0.35f});
        mover = knifeObject->AddComponent<SmoothDampTransform>();
        knife = knifeObject->AddComponent<Knife>();
        knife->m_smoothDampTransform = mover;

        pieces = SceneObject::Create("Pieces");
        auto* serviceObject = SceneObject::Create("CutService");
        // The object stays inactive until Start(), so the camera, the knife and both masks are set
        // before the service first runs.
        serviceObject->SetActive(false);
        service = serviceObject->AddComponent<CutService>();
        service->m_camera = camera;
        service->m_knife = knife;
        service->m_cutServiceGameObject = pieces;
        service->m_knifeMovingMask = 1 << SurfaceLayer;
        service->m_wireCuttingMask = 1 << WireLayer;
        // The handler stores bare pointers; a cut wire is destroyed at the end of the frame, so
        // compare them before the next step.
        service->Cutted.Add([this](WireController* wire) { cut.push_back(wire); });
    }
    // The script player is reached through static calls and would outlive the fixture, so a
    // leftover script could feed the next test.
    ~CutRig() override { engine::InputScript::Stop(); }

    // Activates the service and steps one frame so that its startup is over before the first
    // position arrives.
    void Start()
    {
        service->GetSceneObject()->SetActive(true);
        world.Step();
    }

    WireController* Wire(Vector3 normal, float x = 0.f)
    {
        auto* object = SceneObject::Create("Wire");
        object->SetLayer(WireLayer);
        object->GetTransform()->SetPosition({x, 0.f, 0.f});
        auto* box = object->AddComponent<engine::BoxCollider>();
        // The slab stands across the normal so a knife crossing along the normal meets it.
        const Vector3 n = normal.Normalized();
        // Turns the slab's thin side, 0.1 along its own x, onto the normal; the height of 2 and
        // the depth of 0.3 then lie across it.
        object->GetTransform()->SetRotation(engine::Quaternion::FromToRotation({1.f, 0.f, 0.f}, n));
        box->SetSize({0.1f, 2.f, 0.3f});
        auto* wire = object->AddComponent<WireController>();
        wire->m_forwardVector = {1.f, 0.f, 0.f};
        return wire;
    }

    // Depth is dropped because a finger position has none. The parameter hides the fixture's
    // member of the same name inside this method.
    Vector3 Screen(Vector3 world) const
    {
        Vector3 s = camera->WorldToScreenPoint(world);
        s.z = 0.f;
        return s;
    }

    // The knife walked along a straight stroke on the surface, catching up with each target at once.
    void Stroke(Vector3 from, float degrees, float length, int steps)
    {
        const float a = degrees * 3.14159265f / 180.f;
        const Vector3 dir{std::cos(a), std::sin(a), 0.f};
        // The first point is forced, so the stroke starts here and not from wherever the previous
        // stroke left the knife.
        service->HandleScreenPosition(Screen(from), true);
        for (int i = 1; i <= steps; ++i)
        {
            // Steps should stay longer than the 0.03 below which a move is not recorded. The
            // strokes below use 1.6 / 40 = 0.04.
            service->HandleScreenPosition(Screen(from + dir * (length * static_cast<float>(i) / steps)),
                                          false);
            mover->ForceApply();
        }
    }
};
} // namespace

// The limit lies between 25 and 30 degrees off the normal. The row at 180 degrees shows that the
// direction along the normal does not matter, the one at -25 that the side does not either.
TEST_F(CutRig, AWireIsCutOnlyByAStrokeNearlyAlongItsNormal)
{
    const struct
    {
        float degrees;
        bool cuts;
    } rows[] = {{0.f, true}, {25.f, true}, {30.f, false}, {90.f, false}, {180.f, true}, {-25.f, true}};
    Start();
    for (const auto& r : rows)
    {
        // The rig and its list are shared by the rows, so cuts from the row before must not count
        // here.
        cut.clear();
        WireController* wire = Wire({1.f, 0.f, 0.f});
        const float a = r.degrees * 3.14159265f / 180.f;
        // Strokes through the wire's middle, 0.8 units on either side.
        const Vector3 dir{std::cos(a), std::sin(a), 0.f};
        Stroke(Vector3(0.f, 0.f, 0.5f) - dir * 0.8f, r.degrees, 1.6f, 40);
        // Exactly one report is expected: a knife that goes on through the same wire must not cut
        // it twice.
        EXPECT_EQ(cut.size(), r.cuts ? 1u : 0u) << r.degrees << " degrees";
        if (r.cuts && !cut.empty())
        {
            EXPECT_EQ(cut.front(), wire);
        }
        // An uncut wire has to be removed by hand, or it would stand in the way of the next row's
        // stroke.
        world.Step(); // the cut wire's object goes at the end of the frame
        if (!r.cuts)
            engine::Object::DestroyImmediate(wire->GetSceneObject());
    }
}

// A cut needs a direction to compare with the wire's normal. When the sample and the last knife
// position coincide there is none, so resting on a wire must not count as a stroke.
TEST_F(CutRig, AKnifeStandingOnItsLastSampleCutsNothing)
{
    Start();
    Wire({1.f, 0.f, 0.f});
    // Forced steps between the wire and a point beside it, until a sample falls on the wire.
    for (int i = 0; i < 20; ++i)
    {
        service->HandleScreenPosition(Screen({i % 2 ? -0.1f : 0.f, 0.f, 0.5f}), true);
        if (i % 2 == 0 && service->MotionSample() == service->LastKnifePosition())
            break;
    }
    // The loop may also run out without finding such a sample; these two checks stop the test
    // then, as the rest would prove nothing.
    ASSERT_NEAR(service->MotionSample().x, 0.f, 0.02f);
    ASSERT_EQ(service->MotionSample(), service->LastKnifePosition());
    for (int i = 0; i < 5; ++i)
        service->HandleScreenPosition(Screen({0.f, 0.f, 0.5f}), false);
    // The list is not cleared after the forced steps, so this covers them as well as the five
    // resting calls.
    EXPECT_TRUE(cut.empty());
}

TEST_F(CutRig, MotionIsSampledEveryFifthRecordedMove)
{
    Start();
    service->HandleScreenPosition(Screen({-0.5f, 0.f, 0.5f}), true);
    const Vector3 start = service->LastKnifePosition();
    // The near face is at 0.5 - 0.025 = 0.475, and the knife is held 0.15 before it, at z = 0.325.
    EXPECT_NEAR(start.z, 0.475f - 0.15f, 1e-4f) << "0.15 in front of the surface";
    // A move shorter than 0.03 is not recorded.
    service->HandleScreenPosition(Screen({-0.49f, 0.f, 0.5f}), false);
    // The finger moved only about 0.01, so the recorded position must stay exactly as it was.
    EXPECT_EQ(service->LastKnifePosition(), start);
    std::vector<int> sampledAt;
    Vector3 sample = service->MotionSample();
    for (int i = 1; i <= 12; ++i)
    {
        // Steps of 0.05 are above the 0.03 limit, so all twelve are recorded, and they run from
        // -0.45 to 0.1, well inside the surface.
        service->HandleScreenPosition(Screen({-0.5f + 0.05f * static_cast<float>(i), 0.f, 0.5f}), false);
        if (!(service->MotionSample() == sample))
        {
            sampledAt.push_back(i);
            sample = service->MotionSample();
            EXPECT_EQ(sample, service->LastKnifePosition()) << "the sample is the move just recorded";
        }
    }
    // Two samples in twelve moves means the first falls on move 3, 4 or 5; an earlier one would
    // leave room for a third. The test fixes the gap of five, not where the count starts.
    ASSERT_EQ(sampledAt.size(), 2u);
    EXPECT_EQ(sampledAt[1] - sampledAt[0], 5);
}

TEST_F(CutRig, TheKnifeFollowsTheFingersDisplacementAndStopsAtTheSurfaceEdge)
{
    Start();
    const Vector3 knifeScreen = Screen({-0.8f, 0.f, 0.35f});
    EXPECT_NEAR(service->LastKnifeScreenPosition().x, knifeScreen.x, 0.5f) << "snapped onto the surface";
    // The press begins far from the knife: only the drag's displacement moves it.
    std::ostringstream script;
    // Times ending in f are frames. Ten moves of 10 pixels bring the finger from 400 to 500, which
    // should shift the knife by 100 pixels.
    script << "0f down 400 100\n";
    for (int i = 1; i <= 10; ++i)
        script << i << "f move " << 400 + 10 * i << " 100\n";
    // Then far off the surface's right edge, and back.
    script << "11f move 1400 100\n12f move 1390 100\n13f up 1390 100\n";
    ASSERT_TRUE(engine::InputScript::LoadFromText(script.str()));
    // Eleven steps play frames 0 to 10, the press and the ten moves.
    world.Step(11);
    EXPECT_NEAR(service->LastKnifeScreenPosition().x, knifeScreen.x + 100.f, 0.5f);
    EXPECT_NEAR(service->LastKnifeScreenPosition().y, knifeScreen.y, 0.5f);
    const Vector3 target = mover->TargetPosition();
    world.Step(1);
    EXPECT_NEAR(service->LastKnifeScreenPosition().x, knifeScreen.x + 100.f, 0.5f) << "off the surface";
    EXPECT_EQ(mover->TargetPosition(), target) << "the knife stays at its last surface point";
    world.Step(1);
    // The finger went from 1400 to 1390, so the knife goes from +100 to +90. The finger's
    // reference point moves on even when its drag is dropped.
    EXPECT_NEAR(service->LastKnifeScreenPosition().x, knifeScreen.x + 90.f, 0.5f)
        << "the dropped drag is not made up for";
    world.Step(120);
    EXPECT_LT(Vector3::Distance(knife->GetTransform()->Position(), mover->TargetPosition()), 0.02f)
        << "the knife eases onto its target";
}

TEST_F(CutRig, DisablingTheServiceRemovesThePiecesAndHidesTheKnife)
{
    Start();
    SceneObject::Create("Piece")->GetTransform()->SetParent(pieces->GetTransform());
    SceneObject::Create("Piece")->GetTransform()->SetParent(pieces->GetTransform());
    service->SetEnabled(false);
    // Destroyed objects leave at the end of the frame, so the children are counted only after a
    // step.
    world.Step();
    EXPECT_EQ(pieces->GetTransform()->ChildCount(), 0u);
    EXPECT_FALSE(knife->GetSceneObject()->ActiveSelf());
}

TEST(AudioServiceTest, CutSoundsAreThrottledAndPitchedWithinTheirRange)
{
    engine::testing::World world;
    world.MakeScene();
    auto* object = SceneObject::Create("Audio");
    auto* source = object->AddComponent<engine::AudioSource>();
    // Playback on awake is off, so that PlayCutSound alone starts the source.
    source->SetPlayOnAwake(false);
    // 2205 samples at 22050 a second make a clip of 0.1 seconds. The test owns it, and the entry
    // below gets only a pointer.
    const std::unique_ptr<engine::AudioClip> clip =
        engine::AudioClip::FromSamples("cut", std::vector<float>(2205, 0.1f), 1, 22050);
    auto* silent = object->AddComponent<AudioService>();
    silent->m_audioSource = source;
    silent->PlayCutSound();
    EXPECT_EQ(silent->PlayedCount(), 0) << "no entries, no sound";

    // Entries are set before the service is made, as the content loader does.
    auto* built = SceneObject::Create("Audio2");
    built->SetActive(false);
    auto* service = built->AddComponent<AudioService>();
    AudioService::AudioData data;
    data.m_audioClip = clip.get();
    data.m_pitchRange = {0.9f, 1.2f};
    service->m_possibleDatas = {data};
    service->m_audioSource = source;
    service->m_delay = 0.2f;
    built->SetActive(true);
    ASSERT_NE(service->CurrentData(), nullptr) << "the one entry is chosen";

    service->PlayCutSound();
    EXPECT_EQ(service->PlayedCount(), 1) << "the first cut sounds at once";
    EXPECT_GE(source->Pitch(), 0.9f);
    EXPECT_LE(source->Pitch(), 1.2f);
    world.StepSeconds(0.1f);
    service->PlayCutSound();
    EXPECT_EQ(service->PlayedCount(), 1) << "closer than the delay";
    // The second sound comes 0.1 + 0.15 = 0.25 seconds after the first, past the delay of 0.2. The
    // refused call in between must not restart the wait, or this one would be refused too.
    world.StepSeconds(0.15f);
    service->PlayCutSound();
    EXPECT_EQ(service->PlayedCount(), 2);
}
