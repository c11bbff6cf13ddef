#include "engine/render/RenderFixture.h"
#include "engine/ui/UiFixture.h"

#include "engine/motion/ParticleSystem.h"
#include "engine/motion/ParticleSystemRenderer.h"
#include "engine/motion/UiParticles.h"

using namespace engine;

namespace
{
// One still particle of `size` in `color`, living one second, shrinking to nothing and fading to
// `end` (a colour factor) over its life.
ParticleSystem* OneParticle(SceneObject& object, float size, Color color, Color end = Color::White())
{
    auto* ps = object.AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->rateOverTime = 0.f;
    ps->startSpeed = 0.f;
    ps->startLifetime = 1.f;
    ps->startSize = size;
    ps->startColor = color;
    ps->colorOverLifetimeEnd = end;
    ps->sizeOverLifetime = AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
    return ps;
}

using ParticleDrawTest = rendertest::RenderFixture;
using UiParticleDrawTest = uitest::UiFixture;
} // namespace

TEST_F(ParticleDrawTest, ParticlesAreCameraFacingQuadsOfTheirSizeAndColourOverLife)
{
    // Seen from the side the quad still faces the camera: a camera turned 90 degrees about y looks along
    // +x at a particle in front of it.
    camera->GetTransform()->SetPosition({-10.f, 0.f, 0.f});
    camera->GetTransform()->SetLocalEulerAngles({0.f, 90.f, 0.f});
    auto* object = SceneObject::Create("Sparks");
    ParticleSystem* ps = OneParticle(*object, 8.f, Color::Red(), Color(0.f, 0.f, 1.f, 1.f));
    ps->Emit(1);
    ASSERT_NE(object->GetComponent<ParticleSystemRenderer>(), nullptr);
    EXPECT_EQ(object->GetComponent<UiParticles>(), nullptr);

    Render();
    EXPECT_EQ(Pixel(16, 16), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(19, 19), Color32(255, 0, 0, 255)); // inside the 8-unit quad
    EXPECT_EQ(Pixel(21, 16), Color32(0, 0, 0, 255));

    // Half way through its life: half the size and half way from white to blue as a factor on red.
    ps->Simulate(0.5f);
    Render();
    EXPECT_EQ(Pixel(16, 16), Color32(128, 0, 0, 255));
    EXPECT_EQ(Pixel(17, 17), Color32(128, 0, 0, 255));
    EXPECT_EQ(Pixel(19, 16), Color32(0, 0, 0, 255));

    ps->Simulate(0.6f); // dead: nothing drawn
    Render();
    EXPECT_EQ(Pixel(16, 16), Color32(0, 0, 0, 255));
}

TEST_F(UiParticleDrawTest, ParticlesUnderACanvasDrawInTheInterface)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* holder = MakeRect(canvas->GetTransform(), "Confetti", {0.f, 0.f}, {10.f, 10.f});
    ParticleSystem* ps = OneParticle(*holder->GetSceneObject(), 40.f, Color::Green());
    ASSERT_NE(holder->GetSceneObject()->GetComponent<UiParticles>(), nullptr);
    EXPECT_EQ(holder->GetSceneObject()->GetComponent<ParticleSystemRenderer>(), nullptr);

    world.Step(); // lays the canvas out, so the particle is born where its holder ends up
    ps->Emit(1);
    world.Step();
    Graphics::RenderFrame();
    const Vector2 at = canvas->WorldToScreen(ps->Particles().at(0).position);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    EXPECT_GT(x, 200); // near the middle of the screen, away from its edges
    EXPECT_GT(y, 400);
    RenderTexture* screen = Graphics::Screen();
    EXPECT_EQ(screen->GetTexel(x, y), Color32(0, 255, 0, 255));
    EXPECT_EQ(screen->GetTexel(x + 15, y - 15), Color32(0, 255, 0, 255));
    EXPECT_EQ(screen->GetTexel(x + 30, y), Color32(0, 0, 0, 255));
}
