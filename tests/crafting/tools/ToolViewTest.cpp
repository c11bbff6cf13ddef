/*
 * Checks how a tool follows a pointer ray over the model and when it passes on a strike. SetRay
 * moves the tool toward the point where the ray meets the model, and InvokeOnHit sends listeners a
 * ray built from the tool's own position and facing, provided work is allowed. The remaining test
 * covers the animation speed and showing or hiding the tool.
 */
#include "crafting/tools/ToolView.h"

#include "engine/motion/AnimatorController.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

#include "crafting/CraftingTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using engine::Ray;
using engine::Vector3;

class ToolViewTest : public craftingtest::CraftingTest
{
  protected:
    ToolViewTest()
    {
        auto* object = engine::SceneObject::Create("Hammer");
        object->GetTransform()->SetPosition({2.f, 2.f, -2.f});
        tool = object->AddComponent<ToolView>();
        // The token is kept so that a test can remove this listener again.
        token = tool->OnHit.Add([this](const Ray& ray) { hits.push_back(ray); });
    }

    ToolView* tool = nullptr;
    std::vector<Ray> hits;
    engine::MulticastEvent<const Ray&>::Token token = 0;
};

TEST_F(ToolViewTest, HitsOnlyWhileWorkIsAllowed)
{
    tool->InvokeOnHit();
    EXPECT_TRUE(hits.empty()) << "a strike frame before the first press of the step";
    tool->EnableWork();
    tool->InvokeOnHit();
    ASSERT_EQ(hits.size(), 1u);
    tool->DisableWork();
    tool->InvokeOnHit();
    tool->SetCanWork(true);
    tool->InvokeOnHit();
    // The strike after DisableWork added nothing and the one after SetCanWork(true) added the
    // second, so both ways of allowing work are covered.
    EXPECT_EQ(hits.size(), 2u);
    tool->OnHit.Remove(token);
    tool->InvokeOnHit();
    EXPECT_EQ(hits.size(), 2u) << "nobody listens any more";
}

TEST_F(ToolViewTest, TheHitRayStartsJustBehindTheToolAlongItsFacing)
{
    tool->GetTransform()->SetPosition({0.f, 0.f, -1.f});
    // A length of 2 is used on purpose: the ray's direction must still come out with length 1.
    tool->GetTransform()->SetForward({0.f, 0.f, 2.f});
    tool->EnableWork();
    tool->InvokeOnHit();
    ASSERT_EQ(hits.size(), 1u);
    // The origin lies one unit behind the tool along its facing: -1 - 1 = -2. A ray started at the
    // tool itself could begin on or inside the ball.
    EXPECT_EQ(hits[0].origin, Vector3(0.f, 0.f, -2.f));
    EXPECT_EQ(hits[0].direction, Vector3(0.f, 0.f, 1.f));
    const ModelView::HitData onModel = model->WorldRayToHitData(hits[0]);
    EXPECT_TRUE(onModel.hit) << "the ray of a tool resting on the ball reaches the ball";
}

TEST_F(ToolViewTest, SetRayGlidesAThirdOfTheWayOrJumps)
{
    const Vector3 start = tool->GetTransform()->Position();
    const Vector3 surface(0.f, 0.f, -0.5f); // where the central ray meets the ball
    tool->SetRay(RayAt(0.f, 0.f), false);
    const Vector3 glided = tool->GetTransform()->Position();
    // The way from (2, 2, -2) to (0, 0, -0.5) is about 3.20 long, so one call moves the tool about
    // 0.96.
    EXPECT_NEAR((glided - start).Magnitude(), 0.3f * (surface - start).Magnitude(), 0.02f);
    EXPECT_NEAR(Vector3::Angle(glided - start, surface - start), 0.f, 1.f) << "straight toward the hit";

    // Each call leaves 0.7 of the distance, so after 30 more only about 0.00005 remains, far below
    // the tolerance.
    for (int i = 0; i < 30; ++i)
        tool->SetRay(RayAt(0.f, 0.f), false);
    EXPECT_NEAR((tool->GetTransform()->Position() - surface).Magnitude(), 0.f, 0.02f)
        << "frame after frame it settles on the hit";

    tool->SetRay(RayAt(0.2f, 0.1f), true);
    // The same ray is cast at the model directly to get the expected point and normal.
    const ModelView::HitData hit = model->WorldRayToHitData(RayAt(0.2f, 0.1f));
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR((tool->GetTransform()->Position() - hit.point).Magnitude(), 0.f, 1e-4f);
    // The normal points out of the surface, so a tool facing into it looks along the negated
    // normal.
    EXPECT_NEAR(Vector3::Angle(tool->GetTransform()->Forward(), -hit.normal), 0.f, 0.5f)
        << "it faces into the surface";
}

TEST_F(ToolViewTest, AMissOrNoModelLeavesTheTool)
{
    // Facing sideways makes any turn toward the model show up in the check below.
    tool->GetTransform()->SetForward({1.f, 0.f, 0.f});
    const Vector3 position = tool->GetTransform()->Position();
    const Vector3 forward = tool->GetTransform()->Forward();
    tool->SetRay(RayAt(3.f, 3.f), true);
    EXPECT_EQ(tool->GetTransform()->Position(), position);
    EXPECT_EQ(tool->GetTransform()->Forward(), forward);
    controller->currentModel = nullptr;
    // This central ray would hit the ball, so the tool stays put only because the controller has
    // no model.
    tool->SetRay(RayAt(0.f, 0.f), true);
    EXPECT_EQ(tool->GetTransform()->Position(), position);
}

TEST_F(ToolViewTest, SpeedIsTheAnimatorParameterAndShowingIsTheObject)
{
    EXPECT_EQ(tool->AnimSpeed(), 0.f) << "no animator";
    tool->SetAnimSpeed(1.f); // ignored without an animator

    auto controllerAsset = std::make_shared<engine::AnimatorController>();
    // The parameter is declared before the animator gets the controller, and its name must match
    // the one the tool writes.
    controllerAsset->parameters.push_back({"Speed", engine::AnimatorController::ParameterType::Float, 0.f});
    tool->anim = tool->GetSceneObject()->AddComponent<engine::Animator>();
    tool->anim->SetController(controllerAsset);
    tool->SetAnimSpeed(1.f);
    EXPECT_EQ(tool->AnimSpeed(), 1.f);
    // Reading the animator directly shows that the speed is stored there and not just in the tool.
    EXPECT_EQ(tool->anim->GetFloat("Speed"), 1.f);

    tool->Hide();
    EXPECT_FALSE(tool->GetSceneObject()->ActiveSelf());
    tool->Show();
    EXPECT_TRUE(tool->GetSceneObject()->ActiveSelf());
    tool->SetActive(false);
    EXPECT_FALSE(tool->GetSceneObject()->ActiveSelf());
}

} // namespace
