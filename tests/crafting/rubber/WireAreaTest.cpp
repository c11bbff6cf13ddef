/*
 * Plays the wire area from its template, the way a finger would: the area is set up with the
 * model, the drop is given 2.5 seconds, and scripted strokes then pull the knife over the rings.
 * Rings and loose pieces are looked up afresh under the area whenever they are counted, so the
 * tests see cuts as the objects change. The finish arrives through a callback that collects the
 * stars. The last test starts a second copy of the area that has no rings at all.
 */
#include "crafting/CraftingTestSupport.h"
#include "crafting/input/InputController.h"
#include "crafting/rubber/CutService.h"
#include "crafting/rubber/Knife.h"
#include "crafting/rubber/PushedWire.h"
#include "crafting/rubber/RubberLevel.h"
#include "crafting/testarea/BallView.h"
#include "crafting/wire/WireController.h"
#include "engine/content/Templates.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using engine::SceneObject;
using engine::Vector3;

namespace
{
// The shipped wire area over the crafting corner: the model drops in, then the test strokes the
// knife across the screen the way a finger would.
class WireAreaTest : public craftingtest::CraftingTest
{
  protected:
    // Fatal assertions cannot be used in a constructor, so a failed load leaves the area null and
    // the tests check for that first.
    WireAreaTest()
    {
        engine::Input::Install();
        auto* holder = SceneObject::Create("TestAreas");
        SceneObject* instance = engine::Templates::Instantiate("Wire/WireArea", holder->GetTransform());
        area = instance ? instance->GetComponent<RubberLevel>() : nullptr;
        if (!area)
            return;
        // Added before Setup, so a finish is recorded however early it comes.
        area->AddOnDone([this](float stars) { done.push_back(stars); });
        area->Setup(model);
        target = engine::RenderTexture::Create(540, 960, 24);
    }
    // Stops a script that still has events left, so that it does not run on into the next test.
    ~WireAreaTest() override { engine::InputScript::Stop(); }

    // A cut wire stays in the hierarchy until the end of its frame; leaving out those already
    // marked for destruction makes the count fall at the cut itself.
    std::vector<WireController*> Wires() const
    {
        std::vector<WireController*> out;
        for (WireController* wire : area->GetSceneObject()->GetComponentsInChildren<WireController>())
            if (!wire->GetSceneObject()->IsDestroyRequested())
                out.push_back(wire);
        return out;
    }

    std::vector<PushedWire*> Pieces() const
    {
        return area->GetSceneObject()->GetComponentsInChildren<PushedWire>();
    }

    // A press at (fromX, y) dragged level to toX over `frames` frames, then released; starts with the
    // next frame.
    void Stroke(float fromX, float toX, float y, int frames)
    {
        // The press takes frame 0, the moves frames 1 to `frames`, and the release one more, so a
        // caller has to step frames + 2 times: 47 for a stroke of 45.
        std::ostringstream script;
        script << "0f down " << fromX << " " << y << "\n";
        for (int i = 1; i <= frames; ++i)
            script << i << "f move "
                   << fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(frames) << " " << y
                   << "\n";
        script << frames + 1 << "f up " << toX << " " << y << "\n";
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(engine::InputScript::LoadFromText(script.str()));
    }

    // The camera draws into the test's own texture just for the picture and is left without a
    // target texture afterwards.
    void Shot(const std::string& name)
    {
        engine::Camera* camera = gameCamera->cam.Get();
        camera->SetTargetTexture(target);
        engine::Graphics::RenderCamera(*camera, target);
        camera->SetTargetTexture(nullptr);
        EXPECT_TRUE(testsupport::WriteScreenshot(*target, name));
    }

    RubberLevel* area = nullptr;
    std::vector<float> done;
    engine::RenderTexture* target = nullptr;
};
} // namespace

TEST_F(WireAreaTest, StrokesAcrossTheScreenCutEveryRingAndFinishWithFullMarks)
{
    ASSERT_NE(area, nullptr);
    world.StepSeconds(2.5f); // the drop
    ASSERT_TRUE(area->Ball()->GetSceneObject()->ActiveSelf()) << "the ball took the model's place";
    ASSERT_TRUE(area->InputController()->IsInputActive());
    // Kept as the whole against which progress is measured, since the rings disappear as they are
    // cut.
    const size_t wires = Wires().size();
    ASSERT_GE(wires, 4u) << "the cage is wound with at least four rings";
    for (WireController* wire : Wires())
        EXPECT_GE(wire->Bones().size(), 10u);
    const Vector3 knife =
        gameCamera->cam->WorldToScreenPoint(area->m_cutService->m_knife->GetTransform()->Position());
    EXPECT_GT(knife.x, 0.f);
    EXPECT_LT(knife.x, 540.f) << "the knife is in view";
    Shot("wire-area-wound");

    // One level stroke left to right over most of the screen's width, at the knife's height.
    Stroke(60.f, 500.f, 400.f, 45);
    // -1 stands for no cut yet; afterwards it holds the frame of the first cut, from which the
    // picture is timed.
    int firstCut = -1;
    for (int frame = 0; frame < 47; ++frame)
    {
        world.Step();
        if (firstCut < 0 && Wires().size() < wires)
        {
            firstCut = frame;
            EXPECT_FALSE(Pieces().empty()) << "each cut leaves a loose piece";
        }
        // Six frames later the piece has had time to move away from the cage.
        if (firstCut >= 0 && frame == firstCut + 6)
            Shot("wire-area-piece-flying");
    }
    EXPECT_GE(firstCut, 0) << "the stroke cut something";
    const size_t left = Wires().size();
    EXPECT_LT(left, wires);
    // Progress is the share of rings already cut: with one of four left it is 1 - 1/4 = 0.75.
    EXPECT_NEAR(area->m_progress, 1.f - static_cast<float>(left) / static_cast<float>(wires), 1e-5f);

    // Back the other way for whatever is left.
    if (left > 0)
    {
        // Runs only if the first stroke left a ring, and goes right to left, as a cut does not
        // depend on the direction of the stroke.
        Stroke(500.f, 40.f, 400.f, 45);
        world.Step(47);
    }
    EXPECT_TRUE(Wires().empty());
    EXPECT_FLOAT_EQ(area->TotalStars(), 2.f);
    EXPECT_TRUE(area->IsLevelEnded());
    ASSERT_EQ(done.size(), 1u) << "the finish ran once";
    EXPECT_FLOAT_EQ(done.front(), 2.f);
    EXPECT_FALSE(area->InputController()->IsInputActive());

    // The next frame ends the cutting phase: pieces gone, knife hidden, the celebration plays.
    world.Step(2);
    EXPECT_FALSE(area->m_cutService->Enabled());
    EXPECT_TRUE(Pieces().empty());
    EXPECT_FALSE(area->m_cutService->m_knife->GetSceneObject()->ActiveSelf());
    for (const auto& particles : area->m_winParticles)
        EXPECT_TRUE(particles->IsPlaying());
    world.StepSeconds(0.2f);
    Shot("wire-area-freed-bounce");
    // Looked at 0.2 seconds into the bounce, while the scale is still away from 1; after another
    // 1.5 seconds it has to be back at exactly its resting size.
    EXPECT_NE(area->m_object2CutTransform->LocalScale().x, 1.f) << "the freed cage bounces";
    world.StepSeconds(1.5f);
    EXPECT_TRUE(area->IsBounceDone());
    EXPECT_FLOAT_EQ(area->m_object2CutTransform->LocalScale().x, 1.f);
}

TEST_F(WireAreaTest, APieceOfAnUprightRingSlidesAlongOneOfItsPaths)
{
    ASSERT_NE(area, nullptr);
    world.StepSeconds(2.5f);
    // The leftmost ring stands upright: a short stroke over it alone.
    Stroke(60.f, 180.f, 400.f, 30);
    PushedWire* sliding = nullptr;
    // 32 frames cover the whole stroke of 30 moves with its press and release; the search ends
    // early once a piece is sliding, because the slide lasts only a limited time.
    for (int frame = 0; frame < 32 && !sliding; ++frame)
    {
        world.Step();
        for (PushedWire* piece : Pieces())
            if (piece->IsSliding())
                sliding = piece;
    }
    ASSERT_NE(sliding, nullptr);
    EXPECT_NE(sliding->ChosenTrajectory(), nullptr);
    world.Step(12);
    Shot("wire-area-piece-sliding");
    // The short stroke leaves other rings uncut, so the level must still be open.
    EXPECT_FALSE(area->IsLevelEnded());
}

TEST_F(WireAreaTest, PiecesOfTheLeaningRingsAreFlungRatherThanSlid)
{
    ASSERT_NE(area, nullptr);
    // Only the leaning rings are left for the stroke: the upright ones go before it.
    size_t leaning = 0;
    for (WireController* wire : Wires())
    {
        // A ring stands upright when its normal is almost level. A dot product with up below 0.1
        // means less than about 6 degrees from level, whichever way the normal points.
        if (std::fabs(Vector3::Dot(wire->ForwardVector(), Vector3::Up())) < 0.1f)
            engine::Object::DestroyImmediate(wire->GetSceneObject());
        else
            ++leaning;
    }
    ASSERT_GE(leaning, 1u) << "the cage has leaning rings";
    world.StepSeconds(2.5f);
    Stroke(60.f, 500.f, 400.f, 45);
    // Pieces are gathered as they appear, without repeats, so that their number can be compared
    // with the number of rings cut.
    std::vector<PushedWire*> flung;
    for (int frame = 0, firstCut = -1; frame < 47; ++frame)
    {
        world.Step();
        for (PushedWire* piece : Pieces())
            if (std::find(flung.begin(), flung.end(), piece) == flung.end())
                flung.push_back(piece);
        if (firstCut < 0 && !flung.empty())
            firstCut = frame;
        if (firstCut >= 0 && frame == firstCut + 4)
            Shot("wire-area-leaning-cut");
    }
    EXPECT_TRUE(Wires().empty()) << "a level stroke cuts the leaning rings too";
    ASSERT_EQ(flung.size(), leaning) << "one piece a cut";
    // Taken before the extra ten frames, so the distance below measures flight after the stroke
    // has ended.
    const Vector3 start = flung.front()->m_rbs.front()->Position();
    for (PushedWire* piece : flung)
    {
        EXPECT_FALSE(piece->IsSliding()) << "a leaning ring's piece is pushed, not carried along a path";
        // Forces move a body only when it is not kinematic; a sliding piece would have kinematic
        // ones.
        for (const auto& body : piece->m_rbs)
            EXPECT_FALSE(body->IsKinematic());
    }
    world.Step(10);
    EXPECT_GT(Vector3::Distance(flung.front()->m_rbs.front()->Position(), start), 0.05f)
        << "the piece flies off";
}

TEST_F(WireAreaTest, AnAreaWithoutWiresFinishesAtOnceWithFullMarks)
{
    ASSERT_NE(area, nullptr);
    // A fresh copy with its rings taken away before it starts.
    auto* holder = SceneObject::Create("Empty");
    // Under an inactive holder the copy does not start yet, which leaves time to take its rings
    // away and add the callback.
    holder->SetActive(false);
    SceneObject* copy = engine::Templates::Instantiate("Wire/WireArea", holder->GetTransform());
    // The true asks for inactive children too; without it the search would miss the rings under
    // the inactive holder.
    for (WireController* wire : copy->GetComponentsInChildren<WireController>(true))
        engine::Object::DestroyImmediate(wire->GetSceneObject());
    auto* empty = copy->GetComponent<RubberLevel>();
    std::vector<float> stars;
    empty->AddOnDone([&stars](float s) { stars.push_back(s); });
    holder->SetActive(true);
    world.Step();
    // Comparing the whole list checks both the value and that the finish came only once.
    EXPECT_EQ(stars, std::vector<float>{2.f});
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "has no wires"));
}
