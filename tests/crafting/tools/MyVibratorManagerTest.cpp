/*
 * Checks which vibration calls reach the recording bridge for hammer hits and for the end of a
 * game. Each test sets the rate and the player's switch first, then triggers the cues and compares
 * the recorded texts in order.
 */
#include "crafting/tools/MyVibratorManager.h"

#include "core/native/Vibrator.h"
#include "core/startup/GlobalConfigSeam.h"
#include "core/state/GameData.h"

#include "crafting/CraftingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/// The desktop bridge records every Java call; the fixture's bridge is a fresh one.
class MyVibratorManagerTest : public craftingtest::CraftingTest
{
  protected:
    // The vibrator is reset before and after each test, so nothing it keeps can carry over to the
    // next one.
    MyVibratorManagerTest() { Vibrator::ResetForTests(); }
    ~MyVibratorManagerTest() override { Vibrator::ResetForTests(); }

    std::vector<std::string> Calls() const { return statics.bridge->CallTexts(); }
};

TEST_F(MyVibratorManagerTest, HitsWithinTheRateVibrateOnce)
{
    GlobalConfigSeam::SetTapticRate(1e9f); // however slow the machine, the hits are within the rate
    GameData::VibrateOn()->SetValue(true);
    MyVibratorManager::VibrateWhenHammer();
    MyVibratorManager::VibrateWhenHammer();
    MyVibratorManager::VibrateWhenDoneGame();
    MyVibratorManager::VibrateWhenDoneGame();
    // Two hammer hits leave one call of 25, while two finished games leave two calls of 45.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Vibrator.vibrate(25)", "Vibrator.vibrate(45)",
                                                 "Vibrator.vibrate(45)"}))
        << "the success cue is not throttled";
}

TEST_F(MyVibratorManagerTest, WithoutAThrottleEveryHitVibrates)
{
    GlobalConfigSeam::SetTapticRate(0.f);
    GameData::VibrateOn()->SetValue(true);
    MyVibratorManager::VibrateWhenHammer();
    MyVibratorManager::VibrateWhenHammer();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Vibrator.vibrate(25)", "Vibrator.vibrate(25)"}));
}

TEST_F(MyVibratorManagerTest, SwitchedOffNothingVibrates)
{
    // With a rate of 0 the throttle can't be what silences the calls, so the switch alone is
    // tested.
    GlobalConfigSeam::SetTapticRate(0.f);
    GameData::VibrateOn()->SetValue(false);
    MyVibratorManager::VibrateWhenHammer();
    MyVibratorManager::VibrateWhenDoneGame();
    EXPECT_TRUE(Calls().empty());
}

} // namespace
