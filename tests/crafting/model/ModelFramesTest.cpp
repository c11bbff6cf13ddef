#include "core/config/GlobalConfig.h"
#include "core/rendering/ShaderLibrary.h"
#include "crafting/model/ModelView.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "game/GameTypes.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace
{
using engine::Color;
using engine::Color32;
using engine::Vector3;

constexpr int Width = 540;
constexpr int Height = 960;
constexpr float Pi = 3.14159265f;

/// How fast a player's tools work, as the step tools' clips and the step machine run them: the hammer
/// strikes four times a second, the sandpaper rubs six times, the spray paints every frame at 60
/// frames a second; the model spins at 90 degrees a second and tilts toward a high or low finger.
struct Pace
{
    float hitsPerSecond;
    float spinDegreesPerSecond = 90.f;
};
constexpr Pace HammerPace{4.f};
constexpr Pace SandPace{6.f};
constexpr Pace SprayPace{60.f};

/// What one frame shows of the ball: the mean brightness, the mean brightness step between
/// neighbouring pixels (how crumpled it looks), the share of near-white pixels (a highlight) and
/// shares of hues.
struct FrameStats
{
    float mean = 0.f;
    float roughness = 0.f;
    float highlight = 0.f;
    float reddish = 0.f;
    float bluish = 0.f;
    float yellow = 0.f;
};

float Luma(Color32 c)
{
    return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.f;
}

// A level ball in front of a plain camera, rubbed along camera rays through a moving finger, the way
// the step machine drives the tools. Each stage is written as a PNG under "ui-screenshots" for a
// person to look at; the checks hold what the player must see change.
class ModelFramesTest : public ::testing::Test
{
  protected:
    ModelFramesTest() : previousRoot(engine::Content::Root())
    {
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        ShaderLibrary::RegisterShaders();
        world.MakeScene();
        auto* cameraObject = engine::SceneObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0.f, 0.25f, -2.6f});
        cameraObject->GetTransform()->SetRotation(engine::Quaternion::Euler(5.5f, 0.f, 0.f));
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetFieldOfView(40.f);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color(0.91f, 0.86f, 0.78f, 1.f));
        target = engine::RenderTexture::Create(Width, Height);
        camera->SetTargetTexture(target);
        tilt = engine::SceneObject::Create("Tilt");
        // The frames are shot with the brushes they were tuned with, whatever the game's tuning.
        GlobalConfig* config = GlobalConfig::Instance();
        savedAreas[0] = config->areaHammer;
        savedAreas[1] = config->areaSandPaper;
        config->areaHammer = 0.25f;
        config->areaSandPaper = 0.28f;
    }
    ~ModelFramesTest() override
    {
        GlobalConfig* config = GlobalConfig::Instance();
        config->areaHammer = savedAreas[0];
        config->areaSandPaper = savedAreas[1];
        engine::Graphics::Reset();
        engine::Content::SetRoot(previousRoot);
    }

    float savedAreas[2] = {0.f, 0.f};

    ModelView* Show(const std::string& templateName)
    {
        if (model)
            engine::Object::DestroyImmediate(model->GetSceneObject());
        engine::SceneObject* object = engine::Templates::Instantiate(templateName, tilt->GetTransform());
        EXPECT_NE(object, nullptr) << templateName;
        model = object ? object->GetComponent<ModelView>() : nullptr;
        EXPECT_NE(model, nullptr) << templateName;
        if (!model)
            return nullptr;
        model->Setup();
        EXPECT_NE(model->MeshCollider(), nullptr) << templateName;
        if (!model->MeshCollider())
        {
            for (const std::string& line : world.Log().Texts())
                std::cout << line << "\n";
            return model = nullptr;
        }
        model->MeshCollider()->SetEnabled(true);
        model->SetScale(model->PerfectOkScale());
        model->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
        tilt->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
        return model;
    }

    /// The finger's screen point at time t: a slow figure over the ball's face.
    engine::Vector3 Finger(float t) const
    {
        const Vector3 centre = camera->WorldToScreenPoint(model->GetTransform()->Position());
        const Vector3 rim = camera->WorldToScreenPoint(model->GetTransform()->Position() +
                                                       Vector3(model->Scale() * 0.5f, 0.f, 0.f));
        const float radius = std::abs(rim.x - centre.x) * 0.8f;
        return {centre.x + radius * std::sin(2.f * Pi * 0.9f * t),
                centre.y + radius * std::sin(2.f * Pi * 0.31f * t), 0.f};
    }

    /// Rubs until done() holds or the time runs out; returns the seconds taken.
    template <typename Tool, typename Done>
    float Rub(const Pace& pace, float maxSeconds, Tool tool, Done done)
    {
        float t = 0.f;
        const float step = 1.f / pace.hitsPerSecond;
        const float centreY = camera->WorldToScreenPoint(model->GetTransform()->Position()).y;
        float tiltAngle = 0.f;
        while (!done() && t < maxSeconds)
        {
            t += step;
            const Vector3 finger = Finger(t);
            // The spin of the working step, and the tilt toward a finger high or low on the ball.
            model->GetTransform()->SetLocalRotation(
                model->GetTransform()->LocalRotation() *
                engine::Quaternion::AngleAxis(pace.spinDegreesPerSecond * step, Vector3(0.f, 1.f, 0.f)));
            const float wanted = finger.y > centreY + 40.f ? -29.f : finger.y < centreY - 40.f ? 29.f : 0.f;
            tiltAngle += std::clamp(wanted - tiltAngle, -60.f * step, 60.f * step);
            tilt->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(tiltAngle, 0.f, 0.f));
            tool(camera->ScreenPointToRay(finger));
        }
        return t;
    }

    FrameStats Shoot(const std::string& name)
    {
        engine::Graphics::RenderCamera(*camera, target);
        EXPECT_TRUE(testsupport::WriteScreenshot(*target, name));
        // The ball's disc on the screen, a little inside its rim.
        const Vector3 centre = camera->WorldToScreenPoint(model->GetTransform()->Position());
        const Vector3 rim = camera->WorldToScreenPoint(model->GetTransform()->Position() +
                                                       Vector3(model->Scale() * 0.5f, 0.f, 0.f));
        const float radius = std::abs(rim.x - centre.x) * 0.85f;
        FrameStats s;
        int n = 0;
        for (int y = static_cast<int>(centre.y - radius); y < static_cast<int>(centre.y + radius); ++y)
            for (int x = static_cast<int>(centre.x - radius); x < static_cast<int>(centre.x + radius); ++x)
            {
                const float dx = static_cast<float>(x) - centre.x, dy = static_cast<float>(y) - centre.y;
                if (dx * dx + dy * dy > radius * radius || x < 0 || y < 0 || x + 1 >= Width || y >= Height)
                    continue;
                const Color32 c = target->GetTexel(x, y);
                const float l = Luma(c);
                s.mean += l;
                s.roughness += std::abs(l - Luma(target->GetTexel(x + 1, y)));
                s.highlight += l > 0.96f ? 1.f : 0.f;
                s.reddish += c.r > 150 && c.g < 110 && c.b < 110 ? 1.f : 0.f;
                s.bluish += c.b > 120 && c.r < 90 && c.g < 150 ? 1.f : 0.f;
                s.yellow += c.r > 170 && c.g > 150 && c.b < 90 ? 1.f : 0.f;
                ++n;
            }
        if (n > 0)
            for (float* v : {&s.mean, &s.roughness, &s.highlight, &s.reddish, &s.bluish, &s.yellow})
                *v /= static_cast<float>(n);
        return s;
    }

    engine::testing::World world;
    std::string previousRoot;
    engine::Camera* camera = nullptr;
    engine::RenderTexture* target = nullptr;
    engine::SceneObject* tilt = nullptr;
    ModelView* model = nullptr;
};

TEST_F(ModelFramesTest, ABallCraftedStepByStep)
{
    ASSERT_NE(Show("Models/Ball01"), nullptr);
    EXPECT_GE(model->VertexCount(), 9000);
    EXPECT_LE(model->VertexCount(), 11000);
    const FrameStats fresh = Shoot("model-fresh");

    auto hammer = [this](const engine::Ray& ray) { model->MakeSmooth(ray); };
    Rub(HammerPace, 30.f, hammer, [this] { return model->PercentHammer() >= 0.36f; });
    Shoot("model-hammer-half");
    const float hammerSeconds = Rub(HammerPace, 30.f, hammer, [this] { return model->PassedHammer(); });
    EXPECT_TRUE(model->PassedHammer());
    // The step machine completes a step once its work is done.
    model->ClearHammer();
    const FrameStats hammered = Shoot("model-hammer-full");
    EXPECT_LT(hammered.roughness, fresh.roughness * 0.8f)
        << "hammered paper is smooth: " << hammered.roughness << " against " << fresh.roughness;

    auto sand = [this](const engine::Ray& ray) { model->MakePolish(ray); };
    Rub(SandPace, 30.f, sand, [this] { return model->PercentReflect() >= 0.36f; });
    Shoot("model-polish-half");
    const float sandSeconds = Rub(SandPace, 30.f, sand, [this] { return model->PassedRefect(); });
    EXPECT_TRUE(model->PassedRefect());
    model->ClearPolish();
    const FrameStats polished = Shoot("model-polish-full");
    EXPECT_GT(polished.highlight, hammered.highlight + 0.02f) << "polish catches a highlight";

    // Two colours: red over the whole ball, then, after a change in the colour shop, a blue stripe
    // down the right side while the ball stands still.
    auto spray = [this](const engine::Ray& ray) { model->MakePaint(ray); };
    model->SetPaintColor(Color(0.9f, 0.2f, 0.2f, 1.f));
    const float paintSeconds = Rub(SprayPace, 30.f, spray, [this] { return model->PercentPaint() >= 0.72f; });
    EXPECT_GE(model->PercentPaint(), 0.72f);
    model->ClearPaint();
    model->SetPaintColor(Color(0.12f, 0.45f, 0.9f, 1.f));
    model->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    tilt->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    {
        const Vector3 centre = camera->WorldToScreenPoint(model->GetTransform()->Position());
        const Vector3 finger = Finger(0.f);
        const float radius = std::abs(Finger(0.25f / 0.9f).x - finger.x);
        for (int frame = 0; frame < 30; ++frame)
            model->MakePaint(camera->ScreenPointToRay(
                {centre.x + radius * 0.55f, centre.y + radius * 0.7f * std::sin(frame * 0.21f), 0.f}));
    }
    const FrameStats painted = Shoot("model-painted-two-colours");
    EXPECT_GT(painted.reddish, 0.2f);
    EXPECT_GT(painted.bluish, 0.05f);

    // The pattern: half and then all of the way round.
    auto* stars = engine::Resources::Load<engine::Sprite>("Shop/Pictures/PatternStars");
    ASSERT_NE(stars, nullptr);
    model->SetPartern(stars->GetTexture());
    model->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    tilt->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    const FrameStats none = Shoot("model-pattern-none");
    EXPECT_LT(none.yellow, 0.01f) << "no pattern before the reveal";
    // The reveal turns the model as it goes, so the freshly revealed side faces the camera.
    const float turn = (model->EndPaternAngle - model->StartPaternAngle) * 0.5f;
    model->GetTransform()->Rotate(Vector3(0.f, 1.f, 0.f), turn);
    model->SetPaternAngle(model->StartPaternAngle + turn);
    const FrameStats half = Shoot("model-pattern-half");
    model->GetTransform()->Rotate(Vector3(0.f, 1.f, 0.f), turn);
    model->SetPaternAngle(model->EndPaternAngle);
    const FrameStats full = Shoot("model-pattern-full");
    EXPECT_GT(half.yellow, 0.02f);
    EXPECT_GT(full.yellow, half.yellow * 1.3f) << "the whole ball carries the pattern";

    // A mouse finishes each work step in a few seconds of rubbing.
    std::cout << "seconds of rubbing: hammer " << hammerSeconds << ", sandpaper " << sandSeconds << ", spray "
              << paintSeconds << "\n";
    EXPECT_LE(hammerSeconds, 10.f);
    EXPECT_LE(sandSeconds, 10.f);
    EXPECT_LE(paintSeconds, 6.f);
}

TEST_F(ModelFramesTest, EveryPaperOfTheTextureShopOnTheModel)
{
    std::vector<float> means;
    for (const char* paper : {"Plain", "Kraft", "Newsprint", "Crepe", "Parchment", "Marble"})
    {
        ASSERT_NE(Show("Models/Ball02"), nullptr);
        auto* material =
            engine::Resources::Load<engine::Material>(std::string("Shop/Materials/Paper") + paper);
        ASSERT_NE(material, nullptr) << paper;
        model->MeshRenderer()->SetSharedMaterial(material);
        // Half of the ball hammered, so both the crumpled and the smooth paper show.
        for (int i = 0; i < model->VertexCount(); ++i)
            if (model->ListVertices()[static_cast<size_t>(i)].x > 0.02f)
                model->colors[static_cast<size_t>(i)].r = 1.f;
        model->Mesh()->SetColors(model->colors);
        const FrameStats s = Shoot(std::string("model-paper-") + paper);
        EXPECT_GT(s.roughness, 0.003f) << paper << " shows its relief";
        means.push_back(s.mean);
    }
    // Kraft is the darkest paper, plain the lightest.
    EXPECT_LT(means[1], means[0] - 0.1f);
}

} // namespace
