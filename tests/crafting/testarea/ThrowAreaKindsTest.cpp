/*
 * Checks how bowling, face and vase areas turn what was hit into stars from 0 to 2, without
 * throwing a ball. Pins are built already standing or lying, while faces and vases are burst by
 * direct calls. The star tests build an area, hang its targets under it and read TotalStars, which
 * must follow the targets' state at that moment. One test reads the resting place of the bowling
 * ball instead.
 */
#include "../targets/TargetsTestSupport.h"

#include "crafting/targets/PinLevelTarget.h"
#include "crafting/targets/VaseView.h"
#include "crafting/targets/ZoomBieView.h"
#include "crafting/testarea/BowlingArea.h"
#include "crafting/testarea/HitToFaceArea.h"
#include "crafting/testarea/VaseArea.h"
#include "engine/math/Quaternion.h"

#include <cmath>

namespace
{

class ThrowAreaKindsTest : public targetstest::TargetsTest
{
  protected:
    template <typename T> T* MakeArea()
    {
        // The area is created and given its component inside one construction bracket, with no
        // scene step between the two.
        engine::SceneObject::BeginConstruction();
        T* area = engine::SceneObject::Create("Area")->template AddComponent<T>();
        engine::SceneObject::EndConstruction();
        return area;
    }

    /// A kinematic pin under the area, standing or lying.
    PinLevelTarget* AddPin(ThrowTestArea& area, bool standing)
    {
        engine::SceneObject* o = engine::SceneObject::Create("Pin", area.GetTransform());
        // Every pin of an area shares this spot. Being kinematic, the pins neither fall nor push
        // each other apart, so the pose set here lasts through the step.
        o->GetTransform()->SetPosition({0.f, 20.f, 0.f});
        // A quarter turn about X lays the pin's up axis level, which is the pose counted as down.
        if (!standing)
            o->GetTransform()->SetRotation(engine::Quaternion::Euler(90.f, 0.f, 0.f));
        auto* pin = o->AddComponent<PinLevelTarget>();
        pin->rb = o->AddComponent<engine::Rigidbody>();
        pin->rb->SetIsKinematic(true);
        area.m_levelTargets.emplace_back(pin);
        return pin;
    }
};

TEST_F(ThrowAreaKindsTest, BowlingStarsGrowWithTheShareOfPinsDown)
{
    struct Row
    {
        int pins;
        int down;
        float stars;
    };
    // Stars are 2 * down / pins: 6 of 10 gives 1.2 and 1 of 3 gives 2/3, so the result isn't
    // rounded to whole stars.
    for (const Row row : {Row{10, 0, 0.f}, Row{10, 6, 1.2f}, Row{10, 10, 2.f}, Row{3, 1, 2.f / 3.f}})
    {
        SCOPED_TRACE(std::to_string(row.down) + " of " + std::to_string(row.pins));
        auto* area = MakeArea<BowlingArea>();
        // The first `down` pins lie and the rest stand: for 6 of 10, pins 0 to 5 lie and 6 to 9
        // stand.
        for (int i = 0; i < row.pins; ++i)
            AddPin(*area, i >= row.down);
        world.Step();
        EXPECT_NEAR(area->TotalStars(), row.stars, 1e-5f);
        engine::Object::Destroy(area->GetSceneObject());
        world.Step();
    }
}

TEST_F(ThrowAreaKindsTest, AnAreaWithNothingToHitGivesNoStarsAndSaysSoOnce)
{
    auto* bowling = MakeArea<BowlingArea>();
    auto* faces = MakeArea<HitToFaceArea>();
    auto* vase = MakeArea<VaseArea>();
    // Reading three times shows that the error is tied to the area and not to each read.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(bowling->TotalStars(), 0.f);
        EXPECT_EQ(faces->TotalStars(), 0.f);
        EXPECT_EQ(vase->TotalStars(), 0.f);
    }
    for (const char* text : {"has no targets", "has no faces", "has no vase"})
    {
        size_t lines = 0;
        // The comparison adds 1 for a matching line and 0 otherwise.
        for (const std::string& line : world.Log().Texts(engine::LogLevel::Error))
            lines += line.find(text) != std::string::npos;
        EXPECT_EQ(lines, 1u) << text;
    }
}

TEST_F(ThrowAreaKindsTest, BowlingBallRestsRaisedByItsOwnMeshHeight)
{
    engine::SceneObject::BeginConstruction();
    auto* area = engine::SceneObject::Create("Area")->AddComponent<BowlingArea>();
    BallView* ball = MakeBall({1.f, 2.f, 3.f});
    ball->GetTransform()->SetParent(area->GetTransform());
    ball->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f}); // the mesh's own height counts, not the scale
    area->ballView = ball;
    engine::SceneObject::EndConstruction();
    const engine::Vector3 rest = area->DefaultPosition();
    EXPECT_FLOAT_EQ(rest.x, 1.f);
    // The height is 0.8, and 0.8 / 1.8 is about 0.444, so y is about 2.444. The scaled height of
    // 0.4 would give about 2.222, well outside the tolerance.
    EXPECT_NEAR(rest.y, 2.f + 0.8f / 1.8f, 1e-3f) << "a sphere of radius 0.4";
    EXPECT_FLOAT_EQ(rest.z, 3.f);
}

TEST_F(ThrowAreaKindsTest, FaceStarsAreTwiceTheShareOfBurstFaces)
{
    auto* area = MakeArea<HitToFaceArea>();
    std::vector<ZoomBieView*> faces;
    for (int i = 0; i < 3; ++i)
    {
        engine::SceneObject* o = engine::SceneObject::Create("Face", area->GetTransform());
        o->GetTransform()->SetPosition({3.f * i, 1.f, 10.f});
        faces.push_back(o->AddComponent<ZoomBieView>());
    }
    EXPECT_FLOAT_EQ(area->TotalStars(), 0.f);
    faces[0]->Explode();
    faces[2]->Explode();
    // Two of three faces are burst, so 2 * 2 / 3 = 4/3.
    EXPECT_NEAR(area->TotalStars(), 4.f / 3.f, 1e-5f);
    faces[1]->Explode();
    EXPECT_FLOAT_EQ(area->TotalStars(), 2.f);
}

TEST_F(ThrowAreaKindsTest, VaseStarsFollowTheFirstVase)
{
    auto* area = MakeArea<VaseArea>();
    auto* first = engine::SceneObject::Create("Vase", area->GetTransform())->AddComponent<VaseView>();
    auto* second = engine::SceneObject::Create("Vase", area->GetTransform())->AddComponent<VaseView>();
    second->Explode({0.f, 0.f, 0.f});
    EXPECT_EQ(area->TotalStars(), 0.f) << "only the first vase counts";
    first->Explode({0.f, 0.f, 0.f});
    // Bursting the same vase again must leave the result at 2.
    first->Explode({0.f, 0.f, 0.f});
    EXPECT_EQ(area->TotalStars(), 2.f);
}

} // namespace
