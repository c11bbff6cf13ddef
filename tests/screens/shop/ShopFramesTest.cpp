#include "../MainSceneFramesTest.h"
#include "core/binding/DataInterfaceTypes.h"

#include "crafting/model/ModelController.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "screens/menu/PopupGame.h"
#include "screens/menu/PopupMenu.h"
#include "screens/popups/PopupShop.h"
#include "screens/shop/AbstractContentView.h"
#include "screens/shop/AbstractShopView.h"
#include "screens/shop/HammerSkinStoreView.h"
#include "screens/shop/ShopPatternView.h"
#include "screens/shop/ShopTextureView.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The shipped main scene's shop screen and in-level lists, played by taps at window positions (540 x
// 960, origin bottom left) as a player's finger gives them; each frame is written as a PNG under
// "ui-screenshots" for a person to look at.
class ShopFramesTest : public screenstest::MainSceneFramesTest
{
  protected:
    ShopFramesTest() : MainSceneFramesTest(/*input=*/true, /*trophyShelf=*/true) {}
    static void Pointer(engine::DisplayEventType type, float x, float y)
    {
        engine::DisplayEvent e;
        e.type = type;
        e.position = {x, y};
        e.pressed = type != engine::DisplayEventType::PointerUp;
        engine::DisplayEvents::Push(e);
    }
    /// A tap as the scripted player gives it: down, six frames, up, a few frames.
    void Tap(float x, float y)
    {
        Pointer(engine::DisplayEventType::PointerDown, x, y);
        world.Step(6);
        Pointer(engine::DisplayEventType::PointerUp, x, y);
        world.Step(4);
    }
    template <typename T> T* InShop()
    {
        return Screen<PopupShop>()->GetSceneObject()->GetComponentInChildren<T>(true);
    }
};

TEST_F(ShopFramesTest, ThePlayerBuysAColourWithTheFirstLevelsCoinsAndSpinsTheHammerRoulette)
{
    ASSERT_NE(globals, nullptr);
    for (const char* document : {"Templates/Screens/PopupShop", "Templates/Shop/", "Templates/Hammers/"})
        EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Warning, document)) << document;
    // A good first level pays 300 coins; one star pays 100, the price of the cheapest colours.
    GameData::Money()->SetValue(GameData::GetMoney(1, 1.f));
    ASSERT_DOUBLE_EQ(GameData::Money()->Value(), 100);

    Tap(95, 85); // the menu's SHOP button
    ASSERT_TRUE(Screen<PopupShop>()->GetSceneObject()->ActiveSelf());
    Shoot("shop-hammers");
    ShopHammerView* hammers = InShop<ShopHammerView>();
    ASSERT_NE(hammers, nullptr);
    EXPECT_TRUE(hammers->GetSceneObject()->ActiveInHierarchy()) << "the first tab is open";
    const size_t regular =
        static_cast<size_t>(std::count_if(hammers->ListData().begin(), hammers->ListData().end(),
                                          [](const auto& item) { return !item->IsBonusItem(); }));
    EXPECT_EQ(hammers->listItem.size(), regular);

    Tap(330, 740); // the COLOURS tab
    ShopColorView* colors = InShop<ShopColorView>();
    ASSERT_TRUE(colors->GetSceneObject()->ActiveInHierarchy());
    EXPECT_FALSE(hammers->GetSceneObject()->ActiveInHierarchy());
    ColorData* blue = globals->shopColorManager->GetDataById("Blue");
    ASSERT_NE(blue, nullptr);
    ASSERT_EQ(static_cast<GoldCost*>(blue->Cost())->gold, 100);
    EXPECT_EQ(colors->listItem[1]->currentData.Get(), blue);
    EXPECT_TRUE(colors->listItem[1]->abstractItemViewDataReference->groupGoldEngough->ActiveSelf());
    Shoot("shop-colours");

    Tap(215, 627); // the second colour cell: Blue, 100 coins
    EXPECT_TRUE(blue->Unlocked());
    EXPECT_EQ(globals->shopColorManager->CurrentData(), blue);
    EXPECT_DOUBLE_EQ(GameData::Money()->Value(), 0);
    EXPECT_TRUE(colors->listItem[1]->abstractItemViewDataReference->currentView->ActiveSelf());
    Shoot("shop-colour-bought");

    Tap(210, 740); // PAPER
    EXPECT_TRUE(InShop<ShopTextureView>()->GetSceneObject()->ActiveInHierarchy());
    Shoot("shop-paper");
    Tap(450, 740); // PATTERNS
    EXPECT_TRUE(InShop<ShopPatternView>()->GetSceneObject()->ActiveInHierarchy());
    Shoot("shop-patterns");

    Tap(90, 740); // back to HAMMERS, then the lucky spin
    ContentHammerView* grid = InShop<ContentHammerView>();
    ASSERT_TRUE(grid->GetSceneObject()->ActiveInHierarchy());
    EXPECT_EQ(grid->listCellView.size(), hammers->ListData().size());
    Tap(270, 262); // LUCKY SPIN
    EXPECT_TRUE(grid->unlocking);
    world.StepSeconds(0.5f);
    Shoot("shop-roulette");
    world.StepSeconds(2.f);
    EXPECT_FALSE(grid->unlocking);
    HammerData* won = globals->shopHammerManager->CurrentData();
    EXPECT_NE(won->Id(), "Wooden");
    EXPECT_TRUE(won->Unlocked());
    EXPECT_DOUBLE_EQ(GameData::Money()->Value(), 0) << "the spin is free";
    Shoot("shop-roulette-won");
    // The hammer tool shows the model of the hammer just won.
    engine::SceneObject* tool = globals->hammerView->GetSceneObject();
    tool->SetActive(true);
    for (const HammerSkinView* skin :
         globals->hammerView->GetSceneObject()->GetComponentsInChildren<HammerSkinView>(true))
        EXPECT_EQ(skin->GetSceneObject()->ActiveSelf(), skin->Data() == won) << skin->Data()->Id();
    tool->SetActive(false);

    Tap(490, 820); // close
    EXPECT_FALSE(Screen<PopupShop>()->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(Screen<PopupMenu>()->GetSceneObject()->ActiveSelf());
}

TEST_F(ShopFramesTest, InTheLevelThePlayerPicksAPaperThenAPatternAndPeelsIt)
{
    ASSERT_NE(globals, nullptr);
    Tap(270, 310); // PLAY
    ASSERT_TRUE(Screen<PopupGame>()->GetSceneObject()->ActiveSelf());
    ShopTextureView* papers =
        Screen<PopupGame>()->GetSceneObject()->GetComponentInChildren<ShopTextureView>(true);
    ASSERT_NE(papers, nullptr);
    EXPECT_TRUE(papers->view->ActiveInHierarchy()) << "papers before play starts";
    Shoot("level-papers");
    Tap(270, 232); // the third paper, Newsprint, free
    EXPECT_EQ(globals->shopTextureManager->CurrentData(),
              globals->shopTextureManager->GetDataById("Newsprint"));

    // Growing hides the papers.
    ModelController* model = globals->modelController.Get();
    Pointer(engine::DisplayEventType::PointerDown, 270, 500);
    world.Step(10);
    Pointer(engine::DisplayEventType::PointerUp, 270, 500);
    world.Step(2);
    EXPECT_TRUE(model->StartedPlay());
    EXPECT_FALSE(papers->view->ActiveInHierarchy());

    // The pattern step, as the step machine enters it after painting.
    model->SetStep(GameStep::Pod);
    Screen<PopupGame>()->helpTextView->SetStep(GameStep::Pod);
    world.Step(2);
    ShopPatternView* patterns =
        Screen<PopupGame>()->GetSceneObject()->GetComponentInChildren<ShopPatternView>(true);
    ASSERT_NE(patterns, nullptr);
    EXPECT_TRUE(patterns->view->ActiveInHierarchy());
    EXPECT_FALSE(papers->view->ActiveInHierarchy());
    Shoot("level-patterns");
    Tap(136, 232); // Stripes, the free second pattern
    EXPECT_EQ(globals->shopPatternManager->CurrentData()->Id(), "Stripes");
    EXPECT_FALSE(model->IsPassed()) << "a chosen pattern is peeled, not skipped";

    // Swipe right across the ball and hold: the peel runs and the list goes once it has begun.
    Pointer(engine::DisplayEventType::PointerDown, 270, 500);
    world.Step(2);
    for (int i = 1; i <= 10; ++i)
    {
        Pointer(engine::DisplayEventType::PointerMove, 270.f + 20.f * static_cast<float>(i), 500);
        world.Step(1);
    }
    world.Step(6);
    EXPECT_GT(model->PercentPod(), 0.1f);
    EXPECT_FALSE(patterns->view->ActiveInHierarchy());
    world.StepSeconds(2.f);
    Pointer(engine::DisplayEventType::PointerUp, 470, 500);
    world.Step(2);
    EXPECT_EQ(model->Step(), GameStep::Review) << "the peel ends the step by itself";
}

} // namespace
