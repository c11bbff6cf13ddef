/*
 * Checks the single chest offer: what it gives, when its buttons appear, and how a video, the
 * opening animation and the payout follow one another. OpenChest asks for a video, a paid answer
 * stores callBackOpen, and OnChestOpened then pays the gift and swaps the button groups. The tests
 * call the animation events themselves, so they can look at the state between those steps. A
 * locked gift skin goes first, then the first-chest rule, then the roll.
 */
#include "ChestTestSupport.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/popups/PopupChest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Answer = testsupport::ScriptedAdSdk::Answer;
using screenstest::Construction;

/// A seed whose first reward roll is `roll`.
uint32_t SeedForRoll(int roll)
{
    // Tries seeds in order and returns the first match. The result is useful only while the reward
    // roll is the first number the chest draws after InitState; an extra draw before it would
    // change the roll.
    for (uint32_t seed = 1; seed < 1000000; ++seed)
    {
        engine::Random probe(seed);
        if (PopupChest::RewardRoll(probe) == roll)
            return seed;
    }
    // This marks the test as failed but does not stop it, so a value must still be returned; 0 is
    // never a match because the search starts at 1.
    ADD_FAILURE() << "no seed rolls " << roll;
    return 0;
}

// Wires a chest by hand with no animation attached, so idle loops and the opening happen only when
// a test calls them.
class PopupChestTest : public chesttest::ChestTest
{
  protected:
    PopupChestTest()
    {
        Construction construction;
        chest = Add<PopupChest>("Chest");
        engine::SceneObject* screen = chest->GetSceneObject();
        chest->groupBeforeOpen = Make("Before", screen);
        chest->groupAfterOpen = Make("After", screen);
        chest->fx = Make("Fx", screen);
        received = Add<ItemReceiveView>("Received", screen);
        received->image = Add<engine::UiImage>("Picture", received->GetSceneObject());
        received->textView = Add<engine::Text>("Amount", received->GetSceneObject());
        chest->itemReceiveView = received;
        chest->iconMoney = engine::Sprite::Create(nullptr, engine::Rect{});
        chest->icoReplayCoin = engine::Sprite::Create(nullptr, engine::Rect{});
        // Starts closed, so that groups and events are set by the test's own Open.
        screen->SetActive(false);
        construction.End();
        config->chestConfig.minLevelIndexToOpenChest = 5;
        config->chestConfig.moneyPrice = 200;
        config->chestConfig.replayCoins = 1;
        config->chestConfig.replayCoinsChance = 25;
        // Level 10 lies above the minimum of 5, which keeps the first-chest rule out of the way
        // unless a test sets level 5 itself.
        GameData::LeveIndex()->SetValue(10);
        recording.Clear();
    }

    bool Shown(const engine::Ref<engine::SceneObject>& object) const { return object->ActiveSelf(); }
    double Money() const { return GameData::Money()->Value(); }
    double Replays() const { return GameData::ReplayCoins()->Value(); }

    PopupChest* chest = nullptr;
    ItemReceiveView* received = nullptr;
};

// One roll at one level, and whether replay coins rather than money must come out.
struct RollCase
{
    const char* name;
    int roll;
    int level;
    bool replay;
};

class ChestRewardRollTest : public PopupChestTest, public ::testing::WithParamInterface<RollCase>
{
};

TEST_P(ChestRewardRollTest, GivesReplayCoinsUpToTheChanceAndOnTheFirstChest)
{
    const RollCase& c = GetParam();
    GameData::LeveIndex()->SetValue(c.level);
    chest->random.InitState(SeedForRoll(c.roll));
    // Calls the payout directly, without a video or an animation. The shop holds no skins here, so
    // only the level and the roll decide.
    chest->ReceiveReward();
    EXPECT_TRUE(received->GetSceneObject()->ActiveSelf());
    if (c.replay)
    {
        EXPECT_EQ(Replays(), 1.0);
        EXPECT_EQ(Money(), 0.0);
        EXPECT_EQ(received->image->GetSprite(), chest->icoReplayCoin.Get());
        EXPECT_EQ(received->textView->GetText(), "");
    }
    else
    {
        EXPECT_EQ(Replays(), 0.0);
        EXPECT_EQ(Money(), 200.0);
        EXPECT_EQ(received->image->GetSprite(), chest->iconMoney.Get());
        // Money shows its amount beside the icon, whereas a replay gift shows the icon alone.
        EXPECT_EQ(received->textView->GetText(), "200");
    }
}

// The chance of 25 is inclusive: a roll of 25 gives replay coins and 26 gives money. At level 5,
// equal to the minimum, even a roll of 90 gives replay coins; at level 6 the same roll gives
// money.
const RollCase kRolls[] = {
    {"NoRollAtAll", 0, 10, true},
    {"RollAtTheChance", 25, 10, true},
    {"RollJustAbove", 26, 10, false},
    {"HighestRoll", 100, 10, false},
    {"FirstChestAlwaysReplays", 90, 5, true},
    {"LaterChestFollowsTheRoll", 90, 6, false},
};

INSTANTIATE_TEST_SUITE_P(Table, ChestRewardRollTest, ::testing::ValuesIn(kRolls),
                         [](const ::testing::TestParamInfo<RollCase>& info) { return info.param.name; });

TEST_F(PopupChestTest, TheButtonsComeAtTheFirstIdleLoopAndAVideoOpensTheChest)
{
    chest->Open();
    EXPECT_FALSE(Shown(chest->groupBeforeOpen));
    EXPECT_FALSE(Shown(chest->groupAfterOpen));
    EXPECT_FALSE(Shown(chest->fx));
    EXPECT_FALSE(received->GetSceneObject()->ActiveSelf());
    chest->OnAnimationIdleLoop();
    EXPECT_TRUE(Shown(chest->groupBeforeOpen));
    // The group is hidden by hand so that a second loop showing it again would be noticed.
    chest->groupBeforeOpen->SetActive(false);
    chest->OnAnimationIdleLoop();
    EXPECT_FALSE(Shown(chest->groupBeforeOpen)) << "only the first loop after opening";
    chest->groupBeforeOpen->SetActive(true);

    // A roll of 80 is above the chance of 25 at level 10, so the gift has to be 200 money.
    chest->random.InitState(SeedForRoll(80));
    chest->OpenChest();
    EXPECT_EQ(Money(), 0.0) << "nothing before the video pays";
    // The video pays after 0.5 s, so by now the payout is waiting in callBackOpen and only the
    // animation event is missing.
    Run(1.f);
    ASSERT_TRUE(chest->callBackOpen) << "the opening waits for the animation";
    EXPECT_EQ(Money(), 0.0);
    chest->OnChestOpened();
    EXPECT_EQ(Money(), 200.0);
    EXPECT_TRUE(Shown(chest->fx));
    EXPECT_FALSE(Shown(chest->groupBeforeOpen));
    EXPECT_TRUE(Shown(chest->groupAfterOpen));
    chest->OnChestOpened();
    EXPECT_EQ(Money(), 200.0) << "a second event grants nothing";
    EXPECT_EQ(OfferEvents("gift"), (std::vector<std::string>{"offer_show_popup", "offer_accept_popup"}));
}

TEST_F(PopupChestTest, ALockedGiftSkinComesFirstEvenOnTheFirstChest)
{
    AddSkin("plain", &goldCost);
    HammerData* prize = AddSkin("prize", &chestCost);
    HammerData* first = AddSkin("giftA", &giftCost);
    HammerData* second = AddSkin("giftB", &giftCost);
    // Level 5 would give replay coins by the first-chest rule, so the empty balances below prove
    // that the skin takes precedence.
    GameData::LeveIndex()->SetValue(5);
    chest->Open();
    chest->OpenChest();
    Run(1.f);
    chest->OnChestOpened();
    // Of two gift skins the one added first is given, and just one per chest. Skins priced in gold
    // or as chest prizes are passed over.
    EXPECT_TRUE(first->Unlocked());
    EXPECT_FALSE(second->Unlocked());
    EXPECT_FALSE(prize->Unlocked()) << "a chest-room prize is not the chest's";
    EXPECT_EQ(hammers->CurrentData(), first);
    EXPECT_EQ(received->image->GetSprite(), first->Avatar());
    EXPECT_EQ(Replays(), 0.0);
    EXPECT_EQ(Money(), 0.0);

    // The next chest gives the next skin, then the rule of the roll.
    chest->Close();
    chest->Open();
    chest->OpenChest();
    Run(1.f);
    chest->OnChestOpened();
    EXPECT_TRUE(second->Unlocked());
    chest->Close();
    chest->Open();
    chest->OpenChest();
    Run(1.f);
    chest->OnChestOpened();
    // No seed is needed: the level is still 5, so the outcome does not depend on the roll.
    EXPECT_EQ(Replays(), 1.0) << "the first chest's level gives replay coins once the skins are out";
}

TEST_F(PopupChestTest, DecliningOrAnUnpaidVideoGrantsNothing)
{
    AddSkin("gift", &giftCost);
    chest->Open();
    chest->OnAnimationIdleLoop();
    // Queued before OpenChest so that this request gets the unpaid answer.
    ads->sdk->QueueAnswer(Answer::ClosedWithoutReward);
    chest->OpenChest();
    Run(2.f);
    // With no payout stored, a later animation event would have nothing to grant, and the buttons
    // stay up for another try.
    EXPECT_FALSE(chest->callBackOpen);
    EXPECT_TRUE(Shown(chest->groupBeforeOpen));
    EXPECT_FALSE(skins[0]->Unlocked());

    chest->NoThanks();
    EXPECT_FALSE(chest->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(skins[0]->Unlocked());
    EXPECT_EQ(Money() + Replays(), 0.0);
    // The unpaid video leaves no entry of its own; only NoThanks ends the offer, as a skip.
    EXPECT_EQ(OfferEvents("gift"), (std::vector<std::string>{"offer_show_popup", "offer_skip_popup"}));
}

} // namespace
