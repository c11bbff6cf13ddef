/*
 * Fills the trophy room with made-up records and photographs it, together with the progress,
 * bonus, settings, developer and purchase screens. The fixture takes the room from globals and
 * writes its records into GameData, from which the room is then shown, so records and the current
 * level are set before Show or PreviewTrophy. Tests drive the screens by calling their methods
 * directly and step simulated time between pictures. Few values are asserted; the pictures carry
 * the rest.
 */
#include "MainSceneFramesTest.h"
#include "core/binding/DataInterfaceTypes.h"

#include "core/save/DataStoreAge.h"
#include "core/save/TrophyViewData.h"
#include "crafting/level/BonusData.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "crafting/trophy/Trophy.h"
#include "crafting/trophy/TrophyView.h"
#include "engine/content/Content.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "screens/menu/PopupMenu.h"
#include "screens/menu/PopupNav.h"
#include "screens/popups/PopupBuy.h"
#include "screens/popups/PopupDebug.h"
#include "screens/popups/PopupSettings.h"
#include "screens/progress/PopupProgress.h"
#include "screens/shop/AbstractCost.h"
#include "screens/trophies/PopupRestartTrophy.h"
#include "screens/trophies/PopupTrophies.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// The shipped main scene's trophy room and the screens around it, drawn headless: each frame is
// written as a PNG under "ui-screenshots" for a person to look at.
class TrophyRoomFramesTest : public screenstest::MainSceneFramesTest
{
  protected:
    // Input is off, so taps are made by calling handlers, and the trophy shelf is asked for
    // explicitly. The room stays null when globals or its shelf controller is missing; tests that
    // use it assert on that first.
    TrophyRoomFramesTest() : MainSceneFramesTest(/*input=*/false, /*trophyShelf=*/true)
    {
        room = globals ? globals->trophiesShelfController.Get() : nullptr;
    }
    // The flag is static and would outlive this fixture, for instance when a test stops between
    // ShowPanel and Close.
    ~TrophyRoomFramesTest() override { PopupDebug::Showing = false; }

    /// A crafted look for level i: hammered and polished all over, painted in a colour of its own.
    void StoreRecordOf(int i, bool success)
    {
        // The index is not checked here: i must be below the number of entries in m_trophies.
        const TrophyData& slot = room->m_trophies[static_cast<size_t>(i)];
        // Colours and uvs below hold one entry per vertex of the winning model, and that model is
        // used for failed records too.
        const int vertices = slot.m_winTrophy->BaseTrophyView()->VertexCount();
        TrophyViewData record;
        record.levelName = slot.m_levelName;
        record.levelId = i;
        record.isLevelSuccess = success;
        // Gives 3, 4 or 5 stars in turn.
        record.starsCount = 3 + i % 3;
        const float hue = static_cast<float>(i) / 10.f;
        // Three cosines a third of a turn apart, scaled into 0 to 1, make a colour wheel. Level 0
        // gives about (1, 0.26, 0.23), a red; the wheel comes round after ten levels.
        const engine::Color paint(0.5f + 0.5f * std::cos(6.283f * hue),
                                  0.5f + 0.5f * std::cos(6.283f * (hue + 0.33f)),
                                  0.5f + 0.5f * std::cos(6.283f * (hue + 0.66f)), 1.f);
        record.colors.assign(static_cast<size_t>(vertices), CustomVector4(engine::Color(1.f, 1.f, 0.f, 0.f)));
        // The uvs carry the paint colour here, the same four numbers for each vertex, not texture
        // coordinates.
        record.uvs.assign(static_cast<size_t>(vertices),
                          CustomVector4(engine::Vector4(paint.r, paint.g, paint.b, 1.f)));
        record.mainColor = "#F7F3EAFF";
        record.tintColor = "#FFFFFFFF";
        record.diffuseColor = "#C9C2B4FF";
        record.patternId = -1;
        GameData::SetTrophyData(record);
    }
    void StoreEveryLevel()
    {
        // Levels 1, 4, 7 and so on are stored as failures, so both kinds of trophy stand on the
        // shelves.
        for (int i = 0; i < room->TrophyCount(); ++i)
            StoreRecordOf(i, i % 3 != 1);
    }
    /// The menu goes, and with it the paper roll, as when the room opens from a level.
    void CloseMenu()
    {
        Screen<PopupMenu>()->Close();
        if (PaperView* paper = globals->paperView.Get())
            paper->Hide();
    }

    TrophiesShelfController* room = nullptr;
};

TEST_F(TrophyRoomFramesTest, TheRoomWithATrophyForEveryLevelOnTwoShelves)
{
    ASSERT_NE(room, nullptr);
    ASSERT_GE(room->m_shelfs.size(), 2u);
    for (const char* document : {"Templates/TrophyRoom", "Templates/Screens/"})
        EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Warning, document)) << document;
    StoreEveryLevel();
    CloseMenu();
    // The current level is set before Show; shelf 1 is reached only by the ChangeShelf call
    // further down.
    globals->m_levelsConfig->m_levelId = 0;
    room->Show(false);
    world.StepSeconds(1.2f);
    EXPECT_TRUE(Screen<PopupTrophies>()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(room->ShelvesCount(), 2);
    Shoot("trophy-room-shelf0");
    Screen<PopupTrophies>()->ChangeShelf(1);
    world.StepSeconds(1.2f);
    Shoot("trophy-room-shelf1");
    EXPECT_EQ(room->CurrentShelfIndex(), 1);

    // A tap on a trophy: the camera closes in and the replay offer asks.
    GameData::ReplayCoins()->SetValue(2);
    // Index 9 needs at least ten sorted trophies. The assertion that follows makes sure the model
    // fetched here is the one on display before it is tapped.
    Trophy* picked = room->SortedTrophies()[9].GetTrophy(true);
    ASSERT_TRUE(picked->GetSceneObject()->ActiveSelf());
    engine::PointerEventData tap;
    picked->OnPointerClick(tap);
    world.StepSeconds(1.5f);
    EXPECT_TRUE(Screen<PopupRestartTrophy>()->GetSceneObject()->ActiveSelf());
    Shoot("trophy-replay-offer");
    // This only brings up the confirm overlay; the replay itself would need a second answer. The
    // two coins set above matter, since the offer hides its button at zero.
    Screen<PopupRestartTrophy>()->OnRestartButtonClick();
    world.StepSeconds(0.4f);
    Shoot("trophy-replay-confirm");
}

TEST_F(TrophyRoomFramesTest, TheNewTrophyCloseUpAndItsFlightToTheShelf)
{
    ASSERT_NE(room, nullptr);
    // Levels 0 to 3 get records, with 2 a failure; level 3 is the one presented as new.
    for (int i = 0; i < 4; ++i)
        StoreRecordOf(i, i != 2);
    CloseMenu();
    globals->m_levelsConfig->m_levelId = 3;
    room->PreviewTrophy();
    world.Step();
    Shoot("trophy-preview");
    // The preview comes first, then the flight. The three pictures fall 0.5, 1.1 and 1.6 seconds
    // after this call.
    room->UnlockTrophy();
    world.StepSeconds(0.5f);
    Shoot("trophy-fly-in-1");
    world.StepSeconds(0.6f);
    Shoot("trophy-fly-in-2");
    world.StepSeconds(0.5f);
    Shoot("trophy-fly-in-3");
}

TEST_F(TrophyRoomFramesTest, TheProgressScreenFillingAndFull)
{
    CloseMenu();
    auto* progress = Screen<PopupProgress>();
    AbstractShopItemData* item = globals->configManager->ProgressItemsConfig()->ShopItems()[0].Get();
    // The cast gives null for an item with another kind of cost, which the assertion turns into a
    // clear failure.
    auto* cost = dynamic_cast<ProgressCost*>(item->Cost());
    ASSERT_NE(cost, nullptr);
    engine::Preferences::SetInt(Globals::CurrentProgressHammerIdKey, 0);
    cost->SetCurrent(item->Id(), 0.2f);
    int done = 0;
    // Counting calls instead of setting a flag also catches a callback that runs twice. This first
    // opening finishes by itself.
    progress->Open([&] { ++done; });
    world.StepSeconds(0.7f);
    Shoot("progress-filling");
    world.StepSeconds(3.f);
    EXPECT_EQ(done, 1);

    cost->SetCurrent(item->Id(), 0.6f);
    // Written again so that the second opening starts from the same stored value as the first.
    engine::Preferences::SetInt(Globals::CurrentProgressHammerIdKey, 0);
    progress->Open([&] { ++done; });
    world.StepSeconds(1.6f);
    EXPECT_TRUE(progress->buttonGroup->ActiveSelf());
    Shoot("progress-full");
    // With the bar full the screen shows its buttons and waits: the second callback comes after
    // Continue.
    progress->Continue();
    world.StepSeconds(1.f);
    EXPECT_EQ(done, 2);
}

TEST_F(TrophyRoomFramesTest, TheBonusOfferOnTheMenu)
{
    const Level* bonusLevel = nullptr;
    // Keeps the first level that has bonus data. The loop variable must stay a reference, because
    // its address is used after the loop.
    for (const Level& level : globals->m_levelsConfig->m_levels)
        if (level.BonusData() && !bonusLevel)
            bonusLevel = &level;
    ASSERT_NE(bonusLevel, nullptr);
    GameData::LeveIndex()->SetValue(4);
    auto* nav = Screen<PopupNav>();
    nav->Open();
    nav->LoadingBonusView(bonusLevel->BonusData());
    world.Step();
    EXPECT_TRUE(nav->bonusView->m_rootPopup->ActiveSelf());
    Shoot("bonus-offer");
}

TEST_F(TrophyRoomFramesTest, SettingsDeveloperAndPurchaseScreens)
{
    CloseMenu();
    Screen<PopupSettings>()->Open();
    world.Step();
    Shoot("settings");
    Screen<PopupSettings>()->Close();
    // ShowPanel is used because Open leaves this popup inactive.
    Screen<PopupDebug>()->ShowPanel();
    world.Step();
    Shoot("developer-panel");
    Screen<PopupDebug>()->Close();
    // 120 coins are less than the price of 250, so the buy button must be disabled in the picture.
    GameData::Money()->SetValue(120);
    Screen<PopupBuy>()->Open(Mediation::VideoHandler::Type::get_color, 250, nullptr);
    world.Step();
    Shoot("purchase");
    EXPECT_FALSE(Screen<PopupBuy>()->buttonBuy->IsInteractable());
}

} // namespace
