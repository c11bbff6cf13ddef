/*
 * Checks that the spray can follows the colour chosen in the shop while it is enabled, and that it
 * releases the textures it makes. A colour travels from the shop to the particles' start colour
 * and to a 1x1 texture in the can material's "_SubTex" slot. Releases are seen through engine::Ref
 * handles, which turn false once their object is destroyed.
 */
#include "crafting/tools/SprayView.h"

#include "engine/motion/ParticleSystem.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include "crafting/CraftingTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using engine::Color;

class SprayViewTest : public craftingtest::CraftingTest
{
  protected:
    SprayViewTest()
    {
        colorShop->SelectItem(&red);
        can = engine::SceneObject::Create("Spray");
        // The can stays inactive until a test enables it, so the particle system and the renderer
        // are assigned before the spray first needs them.
        can->SetActive(false);
        auto* renderer = can->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(canMaterial);
        auto* particles = engine::SceneObject::Create("Particles");
        particles->GetTransform()->SetParent(can->GetTransform());
        spray = can->AddComponent<SprayView>();
        spray->ps = particles->AddComponent<engine::ParticleSystem>();
        spray->meshRenderer = renderer;
    }

    // The cast is unchecked, so the texture must be a Texture2D, as the spray's colour texture is.
    static Color PixelOf(const engine::Texture* texture)
    {
        return static_cast<const engine::Texture2D*>(texture)->GetPixel(0, 0);
    }

    // The renderer gets this as its shared material, so the tests can read the spray's colour
    // straight from it.
    engine::Material* canMaterial = engine::Material::Create("Unlit/Texture");
    engine::SceneObject* can = nullptr;
    SprayView* spray = nullptr;
};

TEST_F(SprayViewTest, EnablingTakesTheShopColourAndAChoiceRecoloursAtOnceReleasingTheOldTexture)
{
    can->SetActive(true);
    engine::Texture* first = canMaterial->GetTexture("_SubTex");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 1);
    EXPECT_EQ(first->Height(), 1);
    EXPECT_EQ(PixelOf(first), Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(spray->ps->StartColor(), Color(1.f, 0.f, 0.f, 1.f));
    // Taken before the next choice, because the raw pointer can't tell whether its texture still
    // exists.
    const engine::Ref<engine::Texture> firstRef(first);

    colorShop->SelectItem(&blue);
    engine::Texture* second = canMaterial->GetTexture("_SubTex");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PixelOf(second), Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(spray->ps->StartColor(), Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_FALSE(firstRef) << "the previous colour texture is released";
    EXPECT_EQ(spray->cachedTexture.Get(), second);

    can->SetActive(false);
    const engine::Ref<engine::Texture> secondRef(second);
    // The choice differs from the colour on the can, so a listener left behind would turn the
    // pixel red.
    colorShop->SelectItem(&red);
    EXPECT_TRUE(secondRef) << "a disabled spray no longer listens";
    EXPECT_EQ(PixelOf(canMaterial->GetTexture("_SubTex")), Color(0.f, 0.f, 1.f, 1.f));
}

TEST_F(SprayViewTest, SprayIsTheParticleObjectAndTheSprayNeverHits)
{
    can->SetActive(true);
    spray->SetSpray(false);
    EXPECT_FALSE(spray->Spray());
    spray->SetSpray(true);
    EXPECT_TRUE(spray->Spray());
    EXPECT_TRUE(spray->ps->GetSceneObject()->ActiveSelf());
    int hits = 0;
    spray->OnHit.Add([&hits](const engine::Ray&) { ++hits; });
    // Work was never enabled, and switching the particles on doesn't enable it.
    spray->InvokeOnHit();
    EXPECT_EQ(hits, 0) << "only a press allows work";
}

TEST_F(SprayViewTest, DestroyingTheSprayReleasesItsTexture)
{
    can->SetActive(true);
    const engine::Ref<engine::Texture2D> texture = spray->cachedTexture;
    ASSERT_TRUE(texture);
    // Immediate destruction lets the handle be checked at once, without a step.
    engine::Object::DestroyImmediate(can);
    EXPECT_FALSE(texture);
}

} // namespace
