#include "core/rendering/ShaderLibrary.h"
#include "crafting/tools/SprayView.h"
#include "crafting/tools/ToolView.h"
#include "crafting/views/PaperPeelView.h"
#include "crafting/views/PaperView.h"
#include "crafting/views/PatternSkinView.h"
#include "engine/content/Resources.h"
#include "engine/content/Templates.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"
#include "screens/shop/PatternData.h"
#include "support/Screenshots.h"

#include "crafting/CraftingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using engine::Color32;
using engine::Vector3;

/// The ball of the crafting corner with each tool placed on it along a camera ray, and the paper
/// roll half round it; each frame is written under "ui-screenshots" for a person to look at.
class CraftingFramesTest : public craftingtest::CraftingTest
{
  protected:
    // Size, light and camera are fixed here, so that frames of different tests have the same
    // dimensions and background.
    CraftingFramesTest()
    {
        ShaderLibrary::RegisterShaders();
        engine::Screen::SetSize(540, 960);
        engine::Graphics::SetScreenSize(540, 960);
        engine::Light::SetAmbientColor(engine::Color(0.45f, 0.45f, 0.5f, 1.f));
        auto* sun = engine::SceneObject::Create("Sun");
        sun->GetTransform()->SetEulerAngles({40.f, -35.f, 0.f});
        sun->AddComponent<engine::Light>()->SetIntensity(0.9f);
        gameCamera->Camera()->SetClearFlags(engine::CameraClearFlags::SolidColor);
        gameCamera->Camera()->SetBackgroundColor(engine::Color(0.91f, 0.86f, 0.78f, 1.f));
        gameCamera->Camera()->SetIsMain(true);
        // The scene's poses.
        gameCamera->dataPaper = GameViewCamera::Data({0.f, 1.05f, -2.3f}, {24.f, 0.f, 0.f});
        gameCamera->dataBall = GameViewCamera::Data({0.f, 0.25f, -2.3f}, {6.f, 0.f, 0.f});
        gameCamera->SetData(gameCamera->dataBall);

        // The work channels need the model shader; the frames show the ball in its paper instead.
        model->SetScale(0.8f);
        // Hides just the drawing. The model itself stays and still answers the rays that place the
        // tools.
        model->MeshRenderer()->SetEnabled(false);
        auto* look = engine::SceneObject::Create("BallLook");
        // As a child it takes on the scale and turn of the model, so a tool placed on the model
        // also sits on the visible ball.
        look->GetTransform()->SetParent(model->GetTransform(), false);
        look->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshShapes::Sphere(0.5f, 2000));
        look->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Resources::Load<engine::Material>("Shop/Materials/PaperKraft"));
        world.Step();
    }
    // Graphics and ambient light are global, so they are put back for the tests that run
    // afterwards.
    ~CraftingFramesTest() override
    {
        engine::Graphics::Reset();
        engine::Light::SetAmbientColor(engine::Color::Black());
    }

    // Draws a frame, saves it and returns the screen itself, not a copy. A caller that wants to
    // compare it with a later frame has to Copy it first.
    const engine::RenderTexture* Shoot(const std::string& name)
    {
        engine::Graphics::RenderFrame();
        const engine::RenderTexture* screen = engine::Graphics::Screen();
        EXPECT_TRUE(testsupport::WriteScreenshot(*screen, name));
        return screen;
    }

    static Color32 At(const engine::RenderTexture* screen, int x, int yFromTop)
    {
        // Rows are counted from the bottom in the buffer. On a screen 960 high, 480 from the top
        // is row 960 - 1 - 480 = 479.
        const int y = screen->Height() - 1 - yFromTop;
        const uint8_t* p = screen->RawData() + (static_cast<size_t>(y) * screen->Width() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    /// Pixels that differ from the other frame by more than a little.
    static int Changed(const std::vector<uint8_t>& a, const engine::RenderTexture* b)
    {
        // Adds up the differences of red, green and blue and leaves alpha out. Differences of 8, 8
        // and 8 make 24 and do not count; 9, 8 and 8 make 25 and do. The second frame is read at
        // the indices of the first, so both must have the same size.
        int changed = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4)
        {
            int d = 0;
            for (size_t c = 0; c < 3; ++c)
                d += std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b->RawData()[i + c]));
            changed += d > 24 ? 1 : 0;
        }
        return changed;
    }

    static std::vector<uint8_t> Copy(const engine::RenderTexture* screen)
    {
        return {screen->RawData(), screen->RawData() + screen->RawSize()};
    }

    // Creates a tool from its template, shows it and aims it along the camera ray through the
    // given point. It returns null when the template is missing, so callers check the result
    // before using it.
    template <typename T> T* Place(const char* name, Vector3 towards)
    {
        engine::SceneObject* object = engine::Templates::Instantiate(std::string("Crafting/") + name);
        EXPECT_NE(object, nullptr) << name;
        // An ASSERT cannot be used in a function that returns a value, so the failed check above
        // is followed by this return.
        if (!object)
            return nullptr;
        T* tool = object->GetComponent<T>();
        tool->Show();
        tool->SetRay(gameCamera->GetRayFromCameraToPoint(towards), true);
        return tool;
    }
};

TEST_F(CraftingFramesTest, ThePaperHalfWrapsTheBall)
{
    engine::SceneObject* roll = engine::Templates::Instantiate("Crafting/PaperRoll");
    ASSERT_NE(roll, nullptr);
    auto* paper = roll->GetComponent<PaperView>();
    ASSERT_NE(engine::Shader::Find("Velmar/PaperRoll"), nullptr);
    gameCamera->SetData(gameCamera->dataPaper);
    model->SetScale(0.75f);
    world.Step();

    const float feed = 0.62f; // the strip from the roll to the band
    // The first part of the strip does not lie on the ball, so half is measured from there. With a
    // maximum of 2.62, for example, it would be 0.62 + 2 * 0.5 = 1.62.
    paper->SetMaxXShow(feed + (paper->maxMaxXShow - feed) * 0.5f);
    EXPECT_FALSE(paper->Fulled());
    const engine::RenderTexture* half = Shoot("crafting-paper-half");
    // Kept before the second shot, which draws to the screen again.
    const std::vector<uint8_t> halfPixels = Copy(half);
    paper->SetMaxXShow(paper->maxMaxXShow);
    EXPECT_TRUE(paper->Fulled());
    const engine::RenderTexture* full = Shoot("crafting-paper-full");
    EXPECT_GT(Changed(halfPixels, full), 500) << "the band closes round the ball's front";
}

TEST_F(CraftingFramesTest, EachToolSitsOnTheBall)
{
    const std::vector<uint8_t> bare = Copy(Shoot("crafting-ball"));
    const Color32 centre = At(engine::Graphics::Screen(), 270, 480);
    // This is the background colour in bytes: 0.91, 0.86 and 0.78 times 255 round to 232, 219 and
    // 199.
    EXPECT_NE(centre, Color32(232, 219, 199, 255)) << "the ball covers the middle";

    const Vector3 spot(0.12f, 0.18f, 0.f);
    auto* hammer = Place<ToolView>("Hammer", spot);
    ASSERT_NE(hammer, nullptr);
    // Repeats the ray that placed the hammer, so the model's hit point must be where the hammer
    // stands.
    const ModelView::HitData hit = model->WorldRayToHitData(gameCamera->GetRayFromCameraToPoint(spot));
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR((hammer->GetTransform()->Position() - hit.point).Magnitude(), 0.f, 1e-4f);
    EXPECT_GT(Changed(bare, Shoot("crafting-hammer")), 2000);
    // Hidden again, so that the next comparison with the bare ball shows one tool and not two.
    hammer->Hide();

    auto* sandPaper = Place<ToolView>("SandPaper", spot);
    ASSERT_NE(sandPaper, nullptr);
    EXPECT_GT(Changed(bare, Shoot("crafting-sandpaper")), 1000);
    sandPaper->Hide();

    auto* spray = Place<SprayView>("Spray", {-0.12f, 0.05f, 0.f});
    ASSERT_NE(spray, nullptr);
    // The colour is chosen before the spray starts, so the mist has one to take.
    colorShop->SelectItem(&blue);
    spray->SetSpray(true);
    world.Step(20); // the mist fills
    EXPECT_GT(Changed(bare, Shoot("crafting-spray")), 1000);
}

} // namespace

namespace
{
// A pattern chosen in the shop reaches the model and the peel layer; the layer peels off as the
// model turns, and the Review step shows the revealed pattern.
TEST_F(CraftingFramesTest, APatternFromTheShopPeelsOffAndTheReviewShowsIt)
{
    // The fixture had switched the renderer off.
    model->MeshRenderer()->SetEnabled(true);
    model->MeshRenderer()->SetSharedMaterial(engine::Resources::Load<engine::Material>("Models/ModelPaper"));
    for (size_t i = 0; i < model->GetSceneObject()->ChildCount(); ++i)
        model->GetSceneObject()->Child(i)->SetActive(false); // the stand-in look of the other frames
    model->ClearHammer();
    model->ClearPolish();

    auto* stars = engine::Resources::Load<PatternData>("Shop/Patterns/Stars");
    ASSERT_NE(stars, nullptr);
    patternShop->allData = {&plainPattern, stars};
    engine::SceneObject* peelObject = engine::Templates::Instantiate("Crafting/PaperPeel");
    ASSERT_NE(peelObject, nullptr);
    auto* peel = peelObject->GetComponent<PaperPeelView>();
    // Set before the paint colour, so the model can find the layer and pass the colour on.
    globals->paperPeelView = peel;
    model->SetPaintColor(engine::Color(0.9f, 0.25f, 0.3f, 1.f)); // the peel layer takes it too
    model->ClearPaint();
    engine::SceneObject::Create("Skin")->AddComponent<PatternSkinView>();
    // One frame for the new objects to start up before the shop selection changes.
    world.Step();
    patternShop->SelectItem(stars);
    world.Step();

    controller->SetCurrentStep(GameStep::Pod);
    peel->SetActive(true); // at the Pod step, as the step machine shows it
    world.Step();
    EXPECT_EQ(peel->MainTex(), stars->sprite->GetTexture()) << "the layer shows the chosen pattern";
    // The layer gets the size of the model before it is moved into place.
    peel->SetWidth(model->MaxSizeBound());
    peel->UpdatePos();
    // The fully covered ball is the reference for both later comparisons.
    const std::vector<uint8_t> covered = Copy(Shoot("crafting-peel-start"));
    // Six frames are enough to start peeling but not to finish it, which the two checks on
    // PercentPod hold to: above 0 and below 1.
    for (int frame = 0; frame < 6; ++frame)
    {
        world.Step();
        model->MakePod();
    }
    const engine::RenderTexture* peeling = Shoot("crafting-peel-half");
    EXPECT_GT(Changed(covered, peeling), 500) << "the layer has come off part of the ball";
    EXPECT_GT(model->PercentPod(), 0.f);
    EXPECT_LT(model->PercentPod(), 1.f);

    // Review: the layer is gone and the ball turns with its whole pattern.
    peel->SetActive(false);
    // Takes the pattern to its end angle, past the partial state the six frames left behind.
    model->SetPaternAngle(model->EndPaternAngle);
    const engine::RenderTexture* review = Shoot("crafting-review");
    EXPECT_GT(Changed(covered, review), 500);
}
} // namespace
