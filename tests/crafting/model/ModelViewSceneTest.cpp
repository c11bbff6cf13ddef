/*
 * Checks what a tool call on the model sets off outside its own mesh: device vibration, read back
 * as text from the recorded bridge calls, and the colour and reach of the peel layer. The model
 * finds that layer through the globals, so the fixture registers it there before a test runs.
 */
#include "crafting/model/ModelView.h"

#include "core/native/Vibrator.h"
#include "core/startup/GlobalConfigSeam.h"
#include "core/state/GameData.h"
#include "crafting/views/PaperPeelView.h"
#include "engine/object/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

#include "crafting/CraftingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
/// The model in a scene with the peel layer and the haptics it drives.
class ModelViewSceneTest : public craftingtest::CraftingTest
{
  protected:
    ModelViewSceneTest()
    {
        // The vibrator's state is static, so it is cleared both before and after each test.
        Vibrator::ResetForTests();
        auto* object = engine::SceneObject::Create("PaperPeel");
        peel = object->AddComponent<PaperPeelView>();
        peel->meshRenderer = object->AddComponent<engine::MeshRenderer>();
        globals->paperPeelView = peel;
    }
    ~ModelViewSceneTest() override { Vibrator::ResetForTests(); }

    std::vector<std::string> Calls() const { return statics.bridge->CallTexts(); }

    PaperPeelView* peel = nullptr;
};

TEST_F(ModelViewSceneTest, HammerAndSandpaperHitsVibrateAndAMissDoesNot)
{
    GlobalConfigSeam::SetTapticRate(0.f);
    GameData::VibrateOn()->SetValue(true);
    model->MakeSmooth(RayAt(0.f, 0.f));
    model->MakePolish(RayAt(0.f, 0.f));
    model->MakeSmooth(RayAt(0.f, 2.f));
    model->MakePolish(RayAt(0.f, 2.f));
    // Paint hits the model here but adds no third entry to the expected list.
    model->MakePaint(RayAt(0.f, 0.f));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Vibrator.vibrate(25)", "Vibrator.vibrate(25)"}));
}

TEST_F(ModelViewSceneTest, ThePeelLayerTakesThePaintColourAndGrowsWithTheReveal)
{
    model->SetPaintColor({0.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(peel->ColorPartern(), engine::Color(0.f, 1.f, 0.f, 1.f));

    peel->SetMaxXShow(-0.5f);
    world.Step();
    const float a = 360.f * engine::Time::DeltaTime();
    ASSERT_GT(a, 0.f);
    // The reveal grows by a tenth of the turn times the smallest extent: a 6 degree turn and an
    // extent of 0.5 move -0.5 to -0.2.
    model->MakePod();
    const engine::Vector3 size = model->Bounds().Size(); // of the turned model, as the reveal reads it
    const float smallest = std::min({size.x, size.y, size.z});
    EXPECT_NEAR(peel->MaxXShow(), -0.5f + a * smallest * 0.1f, 1e-5f);
}

} // namespace
