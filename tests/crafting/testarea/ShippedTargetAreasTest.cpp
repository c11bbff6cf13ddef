#include "../../support/Screenshots.h"
#include "../targets/TargetsTestSupport.h"

#include "core/locator/Globals.h"
#include "core/rendering/ShaderLibrary.h"
#include "crafting/camera/GameViewCamera.h"
#include "crafting/input/BaseInputLogic.h"
#include "crafting/input/InputController.h"
#include "crafting/model/ModelView.h"
#include "crafting/testarea/AbstractTestArea.h"
#include "crafting/testarea/ThrowTestArea.h"
#include "engine/content/Templates.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <string>

namespace
{

/// One scripted throw at a shipped area: the pull as a share of full strength straight down the
/// screen, a sideways share, and the stars the area must give for it.
struct Throw
{
    const char* name;
    const char* area;
    float pull;
    float side;
    float minStars;
    float maxStars;
};

/// A shipped area template opened the way the step machine opens it: a crafted ball of radius 0.4
/// drops in, the area's camera pose goes to the game camera, and the player pulls and releases.
class ShippedTargetAreasTest : public targetstest::TargetsTest, public ::testing::WithParamInterface<Throw>
{
  protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    ShippedTargetAreasTest()
    {
        engine::Screen::SetSize(Width, Height);
        engine::UiSystem::Install();
        engine::DisplayEvents::Clear();
        ShaderLibrary::RegisterShaders();
        globals = engine::SceneObject::Create("Globals")->AddComponent<Globals>();
        auto* rig = engine::SceneObject::Create("GameCamera");
        auto* camera = rig->AddComponent<engine::Camera>();
        camera->SetAspect(static_cast<float>(Width) / static_cast<float>(Height));
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color(0.72f, 0.84f, 0.95f, 1.f));
        camera->SetIsMain(true);
        gameCamera = rig->AddComponent<GameViewCamera>();
        gameCamera->cam = camera;
        globals->gameViewCamera = gameCamera;
        target = engine::RenderTexture::Create(Width, Height);
        model = MakeModel();
    }
    ~ShippedTargetAreasTest() override
    {
        engine::DisplayEvents::Clear();
        engine::UiSystem::Reset();
        engine::Graphics::Reset();
        Globals::instance.Reset();
    }

    ModelView* MakeModel()
    {
        engine::Mesh* mesh = engine::MeshShapes::Sphere(0.5f, 600);
        auto* object = engine::SceneObject::Create("Model");
        object->GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(engine::Material::Create(ShaderLibrary::LitFog));
        renderer->SharedMaterial()->SetColor("_Color", engine::Color(0.95f, 0.45f, 0.2f, 1.f));
        auto* collider = object->AddComponent<engine::MeshCollider>();
        collider->SetSharedMesh(mesh);
        auto* view = object->AddComponent<ModelView>();
        view->meshRenderer = renderer;
        view->meshCollider = collider;
        view->Setup();
        return view;
    }

    /// Opens the area and waits until the ball is in place and the input is on.
    ThrowTestArea* Open(const std::string& name)
    {
        engine::SceneObject* root = engine::Templates::Instantiate("Templates/TestAreas/" + name);
        EXPECT_NE(root, nullptr) << name;
        ThrowTestArea* area = root ? root->GetComponent<ThrowTestArea>() : nullptr;
        EXPECT_NE(area, nullptr) << name;
        if (!area)
            return nullptr;
        area->Setup(model);
        EXPECT_TRUE(StepUntil([&] { return area->InputController()->IsInputActive(); }, 150))
            << "the drop ends";
        world.Step(10);
        return area;
    }

    static void Pointer(engine::DisplayEventType type, engine::Vector2 at)
    {
        engine::DisplayEvent e;
        e.type = type;
        e.position = at;
        e.pressed = type != engine::DisplayEventType::PointerUp;
        engine::DisplayEvents::Push(e);
    }

    /// Presses, pulls over ten frames and holds the pull; the release is the caller's. Shares of the
    /// strategy's full-strength pull.
    void Pull(const ThrowTestArea& area, float pull, float side)
    {
        const BaseInputLogic* logic = area.InputController()->m_inputLogic.Get();
        ASSERT_NE(logic, nullptr);
        const float fullPull = logic->m_maxDelta;
        // Screen points count up from the bottom: pulling down the screen lowers y.
        const engine::Vector2 press{Width * 0.5f, Height * 0.8f};
        Pointer(engine::DisplayEventType::PointerDown, press);
        world.Step();
        for (int i = 1; i <= 10; ++i)
        {
            const float t = static_cast<float>(i) / 10.f;
            Pointer(engine::DisplayEventType::PointerMove,
                    {press.x - side * fullPull * t, press.y - pull * fullPull * t});
            world.Step();
        }
    }

    void Release()
    {
        Pointer(engine::DisplayEventType::PointerUp, {0.f, 0.f});
        world.Step();
    }

    void Shoot(const std::string& name)
    {
        engine::Graphics::RenderCamera(*gameCamera->cam, target);
        EXPECT_TRUE(testsupport::WriteScreenshot(*target, name));
    }

    Globals* globals = nullptr;
    GameViewCamera* gameCamera = nullptr;
    ModelView* model = nullptr;
    engine::RenderTexture* target = nullptr;
};

TEST_P(ShippedTargetAreasTest, AScriptedThrowGivesTheAreasStars)
{
    const Throw& row = GetParam();
    ThrowTestArea* area = Open(row.area);
    ASSERT_NE(area, nullptr);
    const std::string frame = std::string("TargetArea_") + row.name;
    EXPECT_EQ(area->TotalStars(), 0.f) << "nothing is hit before the throw";
    Pull(*area, row.pull, row.side);
    EXPECT_GT(area->InputController()->Force(), 0.f) << "a pull down the screen has force";
    if (row.pull > 1.f)
        Shoot(frame + "_1Aim");
    Release();
    EXPECT_TRUE(area->IsThrown());
    world.Step(25);
    if (row.pull > 1.f)
        Shoot(frame + "_2Flight");
    bool done = false;
    float stars = -1.f;
    area->AddOnDone(
        [&](float s)
        {
            done = true;
            stars = s;
        });
    ASSERT_TRUE(StepUntil([&] { return done; }, 600)) << "the finish comes after the area's delay";
    if (row.pull > 1.f)
        Shoot(frame + "_3Result");
    EXPECT_GE(stars, row.minStars);
    EXPECT_LE(stars, row.maxStars);
}

// Pins stand on a flat foot: left alone they keep standing, so only what the ball knocks over counts.
TEST_F(ShippedTargetAreasTest, BowlingPinsLeftAloneKeepStanding)
{
    ThrowTestArea* area = Open("BowlingLane");
    ASSERT_NE(area, nullptr);
    world.StepSeconds(6.f);
    EXPECT_EQ(area->TotalStars(), 0.f);
}

// A strong pull goes past full strength, straight; a weak one is a third of it; a sideways one pulls
// across by that share of full strength as well.
INSTANTIATE_TEST_SUITE_P(Areas, ShippedTargetAreasTest,
                         ::testing::Values(Throw{"BowlingStrong", "BowlingLane", 1.1f, 0.f, 1.99f, 2.f},
                                           Throw{"BowlingSideways", "BowlingLane", 1.1f, 0.36f, 0.f, 1.f},
                                           Throw{"BowlingGutter", "BowlingLane", 1.1f, 0.15f, 0.f, 0.f},
                                           Throw{"VaseStrong", "VaseStand", 1.1f, 0.f, 2.f, 2.f},
                                           Throw{"VaseWeak", "VaseStand", 0.35f, 0.f, 0.f, 0.f},
                                           Throw{"FacesStrong", "WalkingFaces", 1.1f, 0.f, 2.f, 2.f},
                                           Throw{"FacesWeak", "WalkingFaces", 0.35f, 0.f, 0.f, 0.f},
                                           Throw{"ChestStrong", "ChestRange", 1.1f, 0.f, 2.f, 2.f},
                                           Throw{"ChestWeak", "ChestRange", 0.35f, 0.f, 0.f, 0.f},
                                           Throw{"SeedStrong", "SeedPod", 1.1f, 0.f, 2.f, 2.f},
                                           Throw{"SeedWeak", "SeedPod", 0.35f, 0.f, 0.f, 0.f},
                                           Throw{"TowerStrong", "TowerRange", 1.1f, 0.f, 2.f, 2.f},
                                           Throw{"TowerHoop", "TowerRange", 1.1f, 0.36f, 2.f, 2.f},
                                           Throw{"TowerWeak", "TowerRange", 0.35f, 0.f, 0.f, 0.f}),
                         [](const ::testing::TestParamInfo<Throw>& info)
                         { return std::string(info.param.name); });

} // namespace
