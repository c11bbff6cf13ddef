/*
 * Runs the chest offer and the chest room inside the real main scene, moves game time in steps,
 * and checks both object state and drawn pixels. The first tests call the screens' own methods,
 * while the later ones let ChestSchedule pick the popup and press buttons through scripted taps.
 * Tests with timed openings depend on their steps adding up, since each check is placed before or
 * after a known moment of the animation or the video. The fixtures share the scene, its globals
 * and the game's balances.
 */
#include "../MainSceneFramesTest.h"
#include "core/binding/DataInterfaceTypes.h"

#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/object/SceneManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "screens/menu/PopupMenu.h"
#include "screens/popups/PopupChest.h"
#include "screens/popups/PopupChestRoom.h"
#include "services/ads/AdsTestSupport.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The shipped chest screens drawn headless; each frame is written under "ui-screenshots" for a person
// to look at, and the checks hold what any correct frame shows.
class ChestFramesTest : public screenstest::MainSceneFramesTest
{
  protected:
    /// Pixels in a box (from the top left) that look like the chest's wood or gold.
    static int ChestPixels(const engine::RenderTexture* screen, int x0, int y0, int x1, int y1)
    {
        // Samples one pixel in four, so a threshold counts samples and not pixels: the box
        // 170..370 by 300..520 gives 100 x 110 = 11000 samples, of which the offer needs more than
        // 300.
        int count = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
            {
                // Texel rows count from the bottom while the box counts from the top, so y is
                // flipped; y = 0 reads the last row, Height() - 1.
                const engine::Color32 c = screen->GetTexel(x, screen->Height() - 1 - y);
                // Red must clearly lead green and green must lead blue. For example (200, 150, 60)
                // counts, while a grey (200, 200, 200) does not, however bright it is.
                count += c.r > 120 && c.r > c.g + 30 && c.g > c.b + 10 ? 1 : 0;
            }
        return count;
    }
    /// The opened cell's gift reached the game: a worn skin, or coins or replay coins.
    static bool Granted(const UiChestView* cell)
    {
        // A skin proves itself by being unlocked. The other gifts are read from the whole balance
        // and not from a difference, so that branch needs both balances at zero before the cell
        // opens.
        if (const auto* costume = dynamic_cast<const CostumeGift*>(cell->Gift()))
            return costume->skin->Unlocked();
        return GameData::Money()->Value() + GameData::ReplayCoins()->Value() > 0.0;
    }
};

TEST_F(ChestFramesTest, TheOfferShowsItsChestThenOpensItOnTheAnimation)
{
    ASSERT_NE(globals, nullptr);
    Screen<PopupMenu>()->Close();
    GameData::LeveIndex()->SetValue(7);
    PopupChest* chest = Screen<PopupChest>();
    chest->Open();
    // The two steps bracket the first idle loop: at 0.5 s the buttons are still hidden, and by 1.3
    // s in total they must be there.
    world.StepSeconds(0.5f);
    EXPECT_FALSE(chest->groupBeforeOpen->ActiveSelf()) << "the buttons wait for the first idle loop";
    world.StepSeconds(0.8f);
    EXPECT_TRUE(chest->groupBeforeOpen->ActiveSelf());
    ASSERT_NE(chest->chest3DView.Get(), nullptr);
    ASSERT_NE(chest->chest3DView->instance.Get(), nullptr) << "the 3D chest stands on its stage";
    const engine::RenderTexture* screen = Shoot("chest-offer");
    EXPECT_GT(ChestPixels(screen, 170, 300, 370, 520), 300) << "the 3D chest in the middle";

    // Every gift skin is taken, so the chest gives coins or replay coins.
    for (BaseShopManager* shop : globals->GetAllShops())
        for (AbstractShopItemData* item : shop->GetAllGeneralData())
            item->Unlock();
    adstest::AdsRig ads;
    // The paid answer comes 0.3 s after the request. The check at 0.6 s therefore falls after the
    // video but before the chest has opened, and the one at 1.2 s falls after the gift.
    ads.sdk->answerSeconds = 0.3f;
    ads.sdk->Fire([](engine::AdSdkEvents& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
    world.Step(3);
    // The two balances are summed because the roll is not seeded here and may pay either one.
    const double before = GameData::Money()->Value() + GameData::ReplayCoins()->Value();
    chest->OpenChest();
    world.StepSeconds(0.6f);
    EXPECT_FALSE(chest->groupAfterOpen->ActiveSelf()) << "the gift comes at the opening moment";
    world.StepSeconds(0.6f);
    EXPECT_TRUE(chest->fx->ActiveSelf());
    EXPECT_TRUE(chest->itemReceiveView->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(chest->groupAfterOpen->ActiveSelf());
    EXPECT_FALSE(chest->groupBeforeOpen->ActiveSelf());
    EXPECT_GT(GameData::Money()->Value() + GameData::ReplayCoins()->Value(), before);
    world.StepSeconds(0.5f);
    Shoot("chest-offer-opened");
    // The camera is fetched before Close and kept in a pointer, because the check after closing
    // must look at the same object that was filming.
    engine::SceneObject* camera = chest->chest3DView->place3DToUiArea->renderCamera->GetSceneObject();
    EXPECT_TRUE(camera->ActiveSelf());
    chest->Close();
    EXPECT_FALSE(camera->ActiveSelf()) << "the stage stops filming with the offer closed";
    EXPECT_EQ(chest->chest3DView->instance.Get(), nullptr);
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Warning, "Chest"));
}

TEST_F(ChestFramesTest, TheRoomOpensItsFreeCellAndTheOthersAskForAVideo)
{
    ASSERT_NE(globals, nullptr);
    Screen<PopupMenu>()->Close();
    PopupChestRoom* room = Screen<PopupChestRoom>();
    // The seed has to be set before Open, since opening draws and shuffles the gifts from this
    // source.
    room->random.InitState(11);
    room->Open();
    // A fatal check, because the code below indexes cells 0 and 1 directly.
    ASSERT_EQ(room->chestViews.size(), 6u);
    world.Step();
    const engine::RenderTexture* screen = Shoot("chest-room");
    EXPECT_GT(ChestPixels(screen, 60, 330, 480, 720), 1000) << "six closed chests";
    EXPECT_TRUE(room->textOpenAChest->ActiveSelf());

    // The first click in a room is the free one, so no ads rig is needed. Cell 0 is left alone to
    // show that the others switch to the video stage.
    room->chestViews[1]->OnClick();
    world.StepSeconds(0.5f);
    Shoot("chest-room-opening");
    world.StepSeconds(1.2f);
    Shoot("chest-room-opened");
    EXPECT_EQ(room->chestViews[1]->CurrentShowStage(), UiChestView::ShowStage::Opened);
    EXPECT_TRUE(room->buttonNextWorld->ActiveSelf());
    EXPECT_EQ(room->chestViews[0]->CurrentShowStage(), UiChestView::ShowStage::AdsOpen);
    EXPECT_TRUE(Granted(room->chestViews[1].Get()));
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Warning, "Chest"));
}

} // namespace

namespace
{

TEST_F(ChestFramesTest, TheShippedScheduleOpensTheRoomAfterLevelsThreeAndSevenAndTheChestAfterFiveAndTen)
{
    ASSERT_NE(globals, nullptr);
    PopupChest* chest = Screen<PopupChest>();
    PopupChestRoom* room = Screen<PopupChestRoom>();
    // Set once ahead of the loop, so that the ten calls to ChestSchedule differ only in the level
    // index.
    GameData::justClosePopupResult = true;
    std::string road;
    for (int level = 1; level <= 10; ++level)
    {
        GameData::LeveIndex()->SetValue(level);
        globals->popupManager->ChestSchedule();
        // Adds one letter per level, so position 3 of the string is level 3. The chest is tested
        // first, so C would hide a room open at the same time.
        road += chest->GetSceneObject()->ActiveSelf()  ? "C"
                : room->GetSceneObject()->ActiveSelf() ? "R"
                                                       : "-";
        // Both are closed before the next level; a popup left open would be recorded again for a
        // level that scheduled nothing.
        chest->Close();
        room->Close();
    }
    EXPECT_EQ(road, "--R-C-R--C") << "after the results of levels 1 to 10";
}

} // namespace

namespace
{

// What a scripted player does on the road: taps at window pixels, origin at the bottom left.
class ChestRoadTest : public ChestFramesTest
{
  protected:
    ChestRoadTest() { engine::Input::Install(); }
    // The script is loaded through a static call and not owned by the fixture, so playback is
    // ended here before the next test.
    ~ChestRoadTest() override { engine::InputScript::Stop(); }

    void Play(const std::string& script, float seconds)
    {
        // A failed ASSERT leaves only this helper, not the calling test. The time passed in must
        // also reach beyond the last event of the script, as 1 s does for a release at 0.55.
        ASSERT_TRUE(engine::InputScript::LoadFromText(script));
        world.StepSeconds(seconds);
    }
};

TEST_F(ChestRoadTest, ATapOnAChestOpensItFreeAndTheLeaveButtonClosesTheRoom)
{
    ASSERT_NE(globals, nullptr);
    PopupChestRoom* room = Screen<PopupChestRoom>();
    GameData::justClosePopupResult = true;
    GameData::LeveIndex()->SetValue(3);
    globals->popupManager->ChestSchedule();
    ASSERT_TRUE(room->GetSceneObject()->ActiveSelf());
    Play("0.50 down 270 565\n0.55 up 270 565\n", 1.f);
    // Only about 0.45 s have passed since the release, so either state proves that the tap landed.
    // The further second then has to finish the opening.
    EXPECT_TRUE(room->chestViews[1]->Opening() ||
                room->chestViews[1]->CurrentShowStage() == UiChestView::ShowStage::Opened);
    world.StepSeconds(1.f);
    EXPECT_EQ(room->chestViews[1]->CurrentShowStage(), UiChestView::ShowStage::Opened);
    EXPECT_TRUE(Granted(room->chestViews[1].Get()));
    // Script times start again with each load: this tap comes 0.1 s after loading, although two
    // seconds have already been played.
    Play("0.10 down 270 100\n0.15 up 270 100\n", 0.5f);
    EXPECT_FALSE(room->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(Screen<PopupMenu>()->GetSceneObject()->ActiveSelf()) << "the next level's menu";
}

TEST_F(ChestRoadTest, TheOfferIsDeclinedWithItsLowerButtonOnceItHasSettled)
{
    ASSERT_NE(globals, nullptr);
    PopupChest* chest = Screen<PopupChest>();
    GameData::justClosePopupResult = true;
    GameData::LeveIndex()->SetValue(5);
    globals->popupManager->ChestSchedule();
    ASSERT_TRUE(chest->GetSceneObject()->ActiveSelf());
    // The tap waits until 1.5 s because the buttons are hidden until the first idle loop ends; an
    // earlier tap would find no button to press.
    Play("1.50 down 270 110\n1.55 up 270 110\n", 2.f);
    EXPECT_FALSE(chest->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(Screen<PopupMenu>()->GetSceneObject()->ActiveSelf());
}

} // namespace
