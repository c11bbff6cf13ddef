/*
 * Tests the views that carry shop choices to the model: colour, pattern and paper, and a hand hint
 * that depends on the pattern. They are added to one inactive object, so a test can set the game
 * step and wire fields before enabling them. Enabling applies the current choices, and later
 * choices arrive through the shops. A new model is reached through the controller's event, and
 * disabling the object cuts these links.
 */
#include "crafting/views/ColorSkinView.h"
#include "crafting/views/ModelSkinView.h"
#include "crafting/views/PatternSkinView.h"
#include "crafting/views/PellThePaintView.h"

#include "engine/object/SceneObject.h"
#include "engine/render/Sprite.h"

#include "crafting/CraftingTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using engine::Color32;

class SkinViewsTest : public craftingtest::CraftingTest
{
  protected:
    SkinViewsTest()
    {
        // The three shops have a choice before a view is enabled, so the first refresh has known
        // values: red, the plain pattern and the plain paper.
        colorShop->SelectItem(&red);
        patternShop->SelectItem(&plainPattern);
        textureShop->SelectItem(&plainPaper);
        skins = engine::SceneObject::Create("Skins");
        skins->SetActive(false);
    }

    // Reads the fixture's first model. A model made later has to be queried through its own block.
    engine::Texture* ModelPattern() const { return model->MaterialPropertyBlock().GetTexture("_Partern"); }

    engine::SceneObject* skins = nullptr;
};

TEST_F(SkinViewsTest, ColourAndPatternReachTheModelAtOnceOnEveryChoiceAndEveryNewModel)
{
    skins->AddComponent<ColorSkinView>();
    skins->AddComponent<PatternSkinView>();
    skins->SetActive(true);
    EXPECT_EQ(model->PaintColor(), Color32(255, 0, 0, 255)) << "refreshed once when enabled";
    EXPECT_EQ(ModelPattern(), plainPattern.sprite->GetTexture());

    for (GameStep step : {GameStep::IncreaseSize, GameStep::Paint, GameStep::Review})
    {
        controller->SetCurrentStep(step);
        colorShop->SelectItem(&blue);
        patternShop->SelectItem(&stripes);
        EXPECT_EQ(model->PaintColor(), Color32(0, 0, 255, 255)) << static_cast<int>(step);
        EXPECT_EQ(ModelPattern(), stripes.sprite->GetTexture()) << static_cast<int>(step);
        // Going back to red and the plain pattern makes the next pass start from a real change, so
        // a step that ignored choices could not pass on values left over from the one before.
        colorShop->SelectItem(&red);
        patternShop->SelectItem(&plainPattern);
    }

    // The next level's model.
    ModelView* next = MakeModel();
    controller->currentModel = next;
    // Replacing the pointer does not paint the new model; it stays white until the event is
    // invoked.
    EXPECT_EQ(next->PaintColor(), Color32(255, 255, 255, 255));
    controller->OnCurrentModelGenerated.Invoke();
    EXPECT_EQ(next->PaintColor(), Color32(255, 0, 0, 255));
    EXPECT_EQ(next->MaterialPropertyBlock().GetTexture("_Partern"), plainPattern.sprite->GetTexture());

    skins->SetActive(false);
    colorShop->SelectItem(&blue);
    EXPECT_EQ(next->PaintColor(), Color32(255, 0, 0, 255)) << "disabled views stop listening";
    // The count is for the whole event, so both the colour and the pattern view must have removed
    // their listeners.
    EXPECT_EQ(controller->OnCurrentModelGenerated.ListenerCount(), 0u);
}

TEST_F(SkinViewsTest, APaperChosenAfterTheSizeStepLeavesTheModelAlone)
{
    auto* view = skins->AddComponent<ModelSkinView>();
    view->meshRenderer = model->MeshRenderer();
    // The step is set before enabling because the view takes over a paper during the size step,
    // and that includes the first refresh.
    controller->SetCurrentStep(GameStep::IncreaseSize);
    skins->SetActive(true);
    EXPECT_EQ(model->MeshRenderer()->SharedMaterial(), plainPaper.mat.Get());
    textureShop->SelectItem(&kraftPaper);
    EXPECT_EQ(model->MeshRenderer()->SharedMaterial(), kraftPaper.mat.Get());

    for (GameStep step : {GameStep::Hammer, GameStep::Polish, GameStep::Paint, GameStep::Pod})
    {
        controller->SetCurrentStep(step);
        textureShop->SelectItem(&plainPaper);
        EXPECT_EQ(model->MeshRenderer()->SharedMaterial(), kraftPaper.mat.Get()) << static_cast<int>(step);
        // Kraft is chosen again so that the plain paper is a new choice in the next pass. The
        // model already wears kraft, so this call cannot hide a wrong change: the check comes
        // before it.
        textureShop->SelectItem(&kraftPaper);
    }
}

TEST_F(SkinViewsTest, TheHintShowsExactlyWhileAPatternOtherThanTheDefaultIsChosen)
{
    // The hand is an object of its own, outside the skins object, so hiding it does not disable
    // the view that must show it again.
    auto* hand = engine::SceneObject::Create("Hand");
    auto* view = skins->AddComponent<PellThePaintView>();
    view->hand = hand;
    skins->SetActive(true);
    EXPECT_FALSE(hand->ActiveSelf()) << "the default pattern";
    patternShop->SelectItem(&stripes);
    EXPECT_TRUE(hand->ActiveSelf());
    patternShop->SelectItem(&plainPattern);
    EXPECT_FALSE(hand->ActiveSelf());
}

} // namespace
