/*
 * Checks how the popup registry finds its screens and decides which one to open when it is built.
 * Each test makes a small registry of closed screens, then reads which of them became active. The
 * chest schedule depends on the level index, the index last opened, the configured starts and
 * steps, and a flag saying that a result screen was closed. Those are shared static state and must
 * be set before the registry is made.
 */
#include "ScreensTestSupport.h"

#include "core/config/GlobalConfig.h"
#include "screens/menu/PopupMenu.h"
#include "screens/menu/PopupNav.h"
#include "screens/popups/PopupChest.h"
#include "screens/popups/PopupChestRoom.h"
#include "screens/popups/PopupManager.h"
#include "screens/popups/PopupShop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
using screenstest::Construction;

class PopupRegistryTest : public screenstest::ScreensTest
{
  protected:
    /// A registry with a chest, a chest room and a menu screen (the default); all start closed.
    PopupManager* MakeRegistry(bool withDefault = true)
    {
        // Stays in scope until the method returns, so the screens are already closed and the
        // default is already assigned when it ends.
        Construction construction;
        engine::SceneObject* root = Make("Popups");
        auto* popups = root->AddComponent<PopupManager>();
        // Creation order matters: a lookup by the base type Popup is expected to return the chest
        // because it comes first.
        chest = Add<PopupChest>("Chest", root);
        room = Add<PopupChestRoom>("ChestRoom", root);
        menu = Add<PopupMenu>("Menu", root);
        for (Popup* popup :
             {static_cast<Popup*>(chest), static_cast<Popup*>(room), static_cast<Popup*>(menu)})
            popup->GetSceneObject()->SetActive(false);
        if (withDefault)
            popups->defaultPopup = menu;
        return popups;
    }

    PopupChest* chest = nullptr;
    PopupChestRoom* room = nullptr;
    PopupMenu* menu = nullptr;
};

TEST_F(PopupRegistryTest, LookupBuildsTheRegistryOnceAndRaisesForAMissingScreen)
{
    PopupManager* popups = MakeRegistry();
    // A screen one level further down is not a screen of the registry.
    Add<PopupShop>("Nested", chest->GetSceneObject());

    EXPECT_EQ(popups->GetPopup<PopupMenu>(), menu) << "first use builds the registry";
    EXPECT_TRUE(menu->GetSceneObject()->ActiveSelf()) << "and opens the default screen";
    EXPECT_EQ(popups->listPopup.size(), 3u);
    EXPECT_EQ(popups->GetPopup<Popup>(), chest) << "a base type matches the first screen";

    // Closing the default screen by hand makes a repeated Init visible, since opening it again
    // would turn it active.
    menu->Close();
    popups->Init();
    EXPECT_FALSE(menu->GetSceneObject()->ActiveSelf()) << "a second Init does nothing";

    try
    {
        popups->GetPopup<PopupShop>();
        FAIL() << "a missing screen must raise";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Cannot Find PopupPopupShop");
    }
}

TEST_F(PopupRegistryTest, AScreenRaisedOutOfAButtonIsLoggedAndTheFrameGoesOn)
{
    PopupManager* popups = MakeRegistry(false);
    engine::SceneEvent<> click;
    // The lookup throws inside the listener. Invoke is not wrapped in a try block, so the test
    // passes only if the event itself catches the exception and logs it.
    click.AddListener([popups] { popups->GetPopup<PopupNav>()->Open(); });
    click.Invoke();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Exception, "Cannot Find PopupPopupNav"));
    world.Step();
}

// The schedule over the level index L, the opened index O and the four settings (m, s, r0, rs).
struct ScheduleCase
{
    const char* name;
    int level;
    int opened;
    int minLevel, levelStep, roomStart, roomStep;
    const char* expected; // "chest", "room" or "none"
    // Equals level when a screen opened, and keeps the value of opened when none did.
    int openedAfter;
};

class ChestScheduleTest : public PopupRegistryTest, public ::testing::WithParamInterface<ScheduleCase>
{
};

TEST_P(ChestScheduleTest, OpensTheChestOrTheRoomOnceForALevelIndex)
{
    const ScheduleCase& c = GetParam();
    GlobalConfig* config = GlobalConfig::Instance();
    ASSERT_NE(config, nullptr);
    config->chestConfig.minLevelIndexToOpenChest = c.minLevel;
    config->chestConfig.levelStep = c.levelStep;
    config->chestRoomConfig.startShowLevelIndex = c.roomStart;
    config->chestRoomConfig.stepShowLevel = c.roomStep;
    GameData::LeveIndex()->SetValue(c.level);
    GameData::OpenChestLevelIndex()->SetValue(c.opened);
    // Without this flag the schedule opens nothing, whatever the numbers say.
    GameData::justClosePopupResult = true;

    MakeRegistry();
    // The choice is read right after the registry is made, with no frame stepped. The chest is
    // asked first, so it would hide a room opened beside it.
    const std::string opened = chest->GetSceneObject()->ActiveSelf()  ? "chest"
                               : room->GetSceneObject()->ActiveSelf() ? "room"
                                                                      : "none";
    EXPECT_EQ(opened, c.expected);
    EXPECT_EQ(GameData::OpenChestLevelIndex()->Value(), c.openedAfter);
}

// A screen matches when the level has reached its start and the distance from the start divides by
// its step. Level 15 gives (15 - 5) % 5 = 0 and (15 - 3) % 4 = 0, and the chest wins. Level 3
// gives (3 - 5) % 5 = -2, so the room is tried. Level 5 with start 10 gives (5 - 10) % 5 = 0, yet
// the chest stays closed because its start is not reached.
const ScheduleCase kSchedule[] = {
    {"ChestAfterLevelFour", 5, 0, 5, 5, 100, 4, "chest", 5},
    {"NothingTwiceAtOneIndex", 5, 5, 5, 5, 100, 4, "none", 5},
    {"RoomWhenTheChestRemainderIsNegative", 3, 0, 5, 5, 3, 4, "room", 3},
    {"RoomOnItsStep", 7, 3, 5, 5, 3, 4, "room", 7},
    {"ChestWinsWhenBothMatch", 15, 11, 5, 5, 3, 4, "chest", 15},
    {"BelowTheChestStartTheRoomIsTried", 5, 0, 10, 5, 1, 4, "room", 5},
    {"BelowTheChestStartAndOffTheRoomStep", 5, 0, 10, 5, 3, 4, "none", 0},
    {"OffEveryStep", 6, 0, 5, 5, 3, 4, "none", 0},
    {"ZeroChestStepNeverMatches", 5, 0, 5, 0, 1, 4, "room", 5},
    {"NegativeRoomStepNeverMatches", 7, 0, 5, 5, 3, -4, "none", 0},
};

// The row names become test names, so they must be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Table, ChestScheduleTest, ::testing::ValuesIn(kSchedule),
                         [](const ::testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

TEST_F(PopupRegistryTest, TheFirstLoadOfAProcessOpensNothing)
{
    GameData::LeveIndex()->SetValue(5);
    // The flag is static, so this stops the test if another one left it set.
    ASSERT_FALSE(GameData::justClosePopupResult);
    MakeRegistry();
    EXPECT_FALSE(chest->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(room->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(GameData::OpenChestLevelIndex()->Value(), 0);
}

TEST_F(PopupRegistryTest, AZeroStepIsWarnedOncePerLoadAndNothingDividesByIt)
{
    GlobalConfig* config = GlobalConfig::Instance();
    config->chestConfig.levelStep = 0;
    config->chestConfig.minLevelIndexToOpenChest = 0;
    config->chestRoomConfig.stepShowLevel = 0;
    config->chestRoomConfig.startShowLevelIndex = 0;
    // Level 4 is past both starts of 0 and the flag is set, so the zero steps are what keep both
    // screens closed. An integer remainder by zero is undefined in C++, so the step has to be
    // tested before it is used.
    GameData::LeveIndex()->SetValue(4);
    GameData::justClosePopupResult = true;

    MakeRegistry();
    EXPECT_FALSE(chest->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(room->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Chest schedule: chestConfig.levelStep is 0"), 1u);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Chest schedule: chestRoomConfig.stepShowLevel is 0"), 1u);
}

} // namespace
