/*
 * Tests the paper roll: the reveal and the shift it writes to its material, the point at which it
 * counts as full, and the colours it takes from the chosen paper. The fixture builds a parent with
 * two child renderers, one for the roll and one for the strip, and enables nothing itself.
 * Enabling resets the values and starts listening to the shop, while hiding ends the listening, so
 * the tests switch the object on and off to see both sides.
 */
#include "crafting/views/PaperView.h"

#include "engine/object/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include "crafting/CraftingTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using engine::Color;

class PaperViewTest : public craftingtest::CraftingTest
{
  protected:
    PaperViewTest()
    {
        textureShop->SelectItem(&plainPaper);
        object = engine::SceneObject::Create("PaperRoll");
        // The object stays inactive until both renderers and the maximum are set, so the first
        // enable finds the view fully wired.
        object->SetActive(false);
        auto* roll = engine::SceneObject::Create("Roll");
        roll->GetTransform()->SetParent(object->GetTransform());
        roll->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(rollMaterial);
        auto* strip = engine::SceneObject::Create("Strip");
        strip->GetTransform()->SetParent(object->GetTransform());
        strip->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(paperMaterial);
        paper = object->AddComponent<PaperView>();
        paper->scroller = roll->GetComponent<engine::MeshRenderer>();
        paper->paperView = strip->GetComponent<engine::MeshRenderer>();
        paper->maxMaxXShow = 1.2f;
    }

    // Roll and strip get a material each, because the same paper colour is expected under
    // different property names on the two.
    engine::Material* rollMaterial = engine::Material::Create("Lit/VertexColor");
    engine::Material* paperMaterial = engine::Material::Create("Lit/VertexColor");
    engine::SceneObject* object = nullptr;
    PaperView* paper = nullptr;
};

TEST_F(PaperViewTest, FullFromTheRevealThatReachesTheMaximumAndEmptyAgainOnEnable)
{
    object->SetActive(true);
    struct Step
    {
        float reveal;
        bool fulled;
    };
    // The rows run in order on one view. 1.19 stays below the maximum of 1.2 and 1.2 itself
    // already counts as full. The drop from 1.5 to 0.3 shows that the flag follows the latest
    // reveal and does not stick once set.
    for (const Step step : {Step{0.5f, false}, Step{1.19f, false}, Step{1.2f, true}, Step{1.5f, true},
                            Step{0.3f, false}, Step{1.2f, true}})
    {
        paper->SetMaxXShow(step.reveal);
        EXPECT_EQ(paper->Fulled(), step.fulled) << step.reveal;
        EXPECT_EQ(paperMaterial->GetFloat("_MaxXShow"), step.reveal) << "on the shared material";
        EXPECT_EQ(paper->MaxXShow(), step.reveal);
    }
    paper->SetMoveX(0.7f);
    EXPECT_EQ(paperMaterial->GetFloat("_MoveX"), 0.7f);

    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(paper->MaxXShow(), 0.f);
    EXPECT_EQ(paper->MoveX(), 0.f);
    EXPECT_FALSE(paper->Fulled()) << "re-enabled, the paper starts empty";

    // 1.3 is past the maximum, so Setup has to clear a full paper here, without the object being
    // switched off and on.
    paper->SetMaxXShow(1.3f);
    paper->SetMoveX(0.4f);
    paper->Setup();
    EXPECT_EQ(paper->MaxXShow(), 0.f);
    EXPECT_EQ(paper->MoveX(), 0.f);
}

TEST_F(PaperViewTest, TakesTheTintAndColourOfTheChosenPaperFromItsFirstFrame)
{
    object->SetActive(true);
    // One frame runs before the colours are read, as the view is expected to have them from its
    // first frame.
    world.Step();
    EXPECT_EQ(paperMaterial->GetColor("_Color"), plainPaper.mat->GetColor("_ColorTint"));
    EXPECT_EQ(rollMaterial->GetColor("_Color"), plainPaper.mat->GetColor("_ColorTint"));
    EXPECT_EQ(paperMaterial->GetColor("_MainColor"), plainPaper.mat->GetColor("_MainColor"));
    // The paper's main colour lands in the roll's ambient colour, whereas the strip keeps it under
    // the same name.
    EXPECT_EQ(rollMaterial->GetColor("_AmbientColor"), plainPaper.mat->GetColor("_MainColor"));

    textureShop->SelectItem(&kraftPaper);
    // No step lies between the choice and this check, so a new paper must be applied during
    // SelectItem itself.
    EXPECT_EQ(paperMaterial->GetColor("_Color"), Color(0.8f, 0.6f, 0.4f, 1.f));
    EXPECT_EQ(rollMaterial->GetColor("_AmbientColor"), Color(0.7f, 0.5f, 0.3f, 1.f));

    paper->Hide();
    EXPECT_FALSE(object->ActiveSelf());
    textureShop->SelectItem(&plainPaper);
    EXPECT_EQ(paperMaterial->GetColor("_Color"), Color(0.8f, 0.6f, 0.4f, 1.f))
        << "hidden, it stops listening";
}

} // namespace
