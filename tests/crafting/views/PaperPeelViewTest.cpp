/*
 * Tests how the peel layer finds its place in front of the model and how its values reach the
 * renderer's property block. The placement tests call UpdatePos directly on an inactive object,
 * once with a ray that meets the model and once with one that does not. The last test enables the
 * object, and from then on pattern choices in the shop flow to the block until the layer is
 * hidden.
 */
#include "crafting/views/PaperPeelView.h"

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"

#include "crafting/CraftingTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using engine::Color;
using engine::Vector3;

class PaperPeelViewTest : public craftingtest::CraftingTest
{
  protected:
    PaperPeelViewTest()
    {
        // A pattern is chosen before the layer exists, so there is already a choice to show when a
        // test enables it.
        patternShop->SelectItem(&stripes);
        object = engine::SceneObject::Create("Peel");
        // Deactivating comes before the components are added, so the layer is not enabled until
        // its renderer has been assigned and a test asks for it.
        object->SetActive(false);
        renderer = object->AddComponent<engine::MeshRenderer>();
        peel = object->AddComponent<PaperPeelView>();
        peel->meshRenderer = renderer;
    }

    engine::SceneObject* object = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    PaperPeelView* peel = nullptr;
};

TEST_F(PaperPeelViewTest, AHitPlacesTheLayerOnTheBoundsCentreAtTheDepthOfTheHit)
{
    model->GetTransform()->SetPosition({0.3f, 1.5f, 0.f});
    // The camera shares the model's x and y and stands 5 units in front, so the view line runs
    // along z through the ball's centre.
    gameCamera->GetTransform()->SetPosition({0.3f, 1.5f, -5.f});
    peel->UpdatePos();
    const engine::Bounds bounds = model->Bounds();
    const Vector3 placed = object->GetTransform()->Position();
    EXPECT_EQ(placed.x, bounds.center.x);
    EXPECT_EQ(placed.y, bounds.center.y);
    EXPECT_NEAR(placed.z, -0.5f, 0.01f) << "the ball's front, as far as its facets allow";
    // The reveal is the height of the bounds' centre less 1, here about 1.5 - 1 = 0.5.
    EXPECT_NEAR(peel->MaxXShow(), bounds.center.y - 1.f, 1e-5f);
    EXPECT_NEAR(renderer->PropertyBlock().GetFloat("_MaxXShow"), bounds.center.y - 1.f, 1e-5f)
        << "applied to the renderer";
}

TEST_F(PaperPeelViewTest, AMissPlacesTheLayerAtDepthZero)
{
    model->GetTransform()->SetPosition({0.f, 1.f, 0.f});
    model->MeshCollider()->SetEnabled(false); // the ray finds nothing
    peel->UpdatePos();
    const engine::Bounds bounds = model->Bounds();
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(bounds.center.x, bounds.center.y, 0.f));
    // With the model at height 1 the same rule gives 1 - 1 = 0, so a miss changes the depth but
    // not the reveal.
    EXPECT_NEAR(peel->MaxXShow(), 0.f, 1e-5f);
}

TEST_F(PaperPeelViewTest, ShowsTheChosenPatternAndKeepsItsValuesInItsBlock)
{
    object->SetActive(true);
    // Nothing was selected since enabling, so the texture can only come from the choice made in
    // the constructor.
    EXPECT_EQ(peel->MainTex(), stripes.sprite->GetTexture());
    EXPECT_EQ(renderer->PropertyBlock().GetTexture("_MainTex"), stripes.sprite->GetTexture());
    patternShop->SelectItem(&plainPattern);
    EXPECT_EQ(renderer->PropertyBlock().GetTexture("_MainTex"), plainPattern.sprite->GetTexture());

    peel->SetColorPartern(Color(0.f, 1.f, 0.f, 1.f));
    peel->SetColorNothing(Color(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(renderer->PropertyBlock().GetColor("_ColorPartern"), Color(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(peel->ColorNothing(), Color(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(renderer->PropertyBlock().GetTexture("_MainTex"), plainPattern.sprite->GetTexture())
        << "each value keeps the others";

    // Width stretches the local z axis alone; x and y stay at 1.
    peel->SetWidth(1.4f);
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3(1.f, 1.f, 1.4f));
    EXPECT_EQ(peel->Width(), 1.4f);
    peel->SetActive(false);
    EXPECT_FALSE(object->ActiveSelf());
    patternShop->SelectItem(&stripes);
    EXPECT_EQ(peel->MainTex(), plainPattern.sprite->GetTexture()) << "hidden, it stops listening";
}

} // namespace
