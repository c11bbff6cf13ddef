/*
 * Checks what each kind of price does when it is unlocked: the answer it gives, the money it
 * takes, the analytics it sends and the page or video it opens. A test sets the game state or
 * queues an ad answer, calls the fixture's Unlock, which appends each reply to answers, steps the
 * world so that a video can end, and then compares the records. PriceRows and AdsRows feed the two
 * table-driven tests; the single tests cover null callbacks, repeated follows, replaced videos,
 * scene changes and stored progress.
 */
#include "ShopTestSupport.h"

#include "engine/object/SceneManager.h"
#include "engine/platform/Application.h"
#include "screens/shop/AbstractCost.h"
#include "screens/shop/HammerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Answer = testsupport::ScriptedAdSdk::Answer;
using Type = Mediation::VideoHandler::Type;

class ShopCostTest : public shoptest::ShopTest
{
  protected:
    /// Runs the price the way a shop cell does and keeps every answer it gives.
    void Unlock(AbstractCost& cost, Type rewardType = Type::get_hammer)
    {
        // The callback may run during a later frame, so a test on a video price has to step the
        // world before it reads answers.
        cost.Unlock([this](bool success) { answers.push_back(success); }, rewardType);
    }

    // One entry per reply, in order. An empty list means no reply came at all, which the tests
    // tell apart from a reply of false.
    std::vector<bool> answers;
};

// One price with its starting state and everything expected afterwards.
struct PriceRow
{
    // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    // A factory rather than a finished price, because gtest copies the rows and a unique_ptr
    // cannot be copied.
    std::function<std::unique_ptr<AbstractCost>()> make;
    double money;
    bool subscribed;
    engine::NetworkReachability reachability;
    // Kept apart from answers because the two can differ: a progress price says false here, yet
    // its unlock answers true.
    bool canUnlock;
    std::vector<bool> answers; // after the unlock and a few seconds of frames
    double moneyAfter;
    std::vector<std::string> events;
    std::vector<std::string> openedUrls;
};

// Returns a factory that builds a new T on each call and lets set adjust it before it is handed
// over as an AbstractCost.
template <typename T>
std::function<std::unique_ptr<AbstractCost>()> Make(std::function<void(T&)> set = nullptr)
{
    return [set]
    {
        auto cost = std::make_unique<T>();
        // Calling an empty std::function throws, so prices without a setter skip this step.
        if (set)
            set(*cost);
        return std::unique_ptr<AbstractCost>(std::move(cost));
    };
}

constexpr auto Online = engine::NetworkReachability::ReachableViaLocalArea;
constexpr auto Carrier = engine::NetworkReachability::ReachableViaCarrier;
constexpr auto Offline = engine::NetworkReachability::NotReachable;
const std::string Page = "https://example.org/craftball";

// Captures the amount by value, because the setter runs long after this function has returned.
std::function<void(GoldCost&)> Gold(double gold)
{
    return [gold](GoldCost& c) { c.gold = gold; };
}
std::function<void(InstagrammCost&)> Url()
{
    return [](InstagrammCost& c) { c.m_url = Page; };
}

const std::vector<PriceRow>& PriceRows()
{
    // Common() is followed by the player's balance, so each row appends the number it expects. A
    // price of 100 from 250 ends in 150, not 250: the event reports the money left after paying.
    const std::string bought = "shop_buy_skin, type=get_hammer, " + shoptest::Common();
    // The gold rows test the border: 250 buys at 250 and leaves 0, while 251 is refused and takes
    // nothing. In FollowAgain the player has already subscribed, so the page opens but the answer
    // is false.
    static const std::vector<PriceRow> rows = {
        {"Free", Make<FreeCost>(), 10, false, Online, true, {true}, 10, {}, {}},
        {"GoldExactlyTheMoney",
         Make<GoldCost>(Gold(250)),
         250,
         false,
         Online,
         true,
         {true},
         0,
         {bought + "0"},
         {}},
        {"GoldBelowTheMoney",
         Make<GoldCost>(Gold(100)),
         250,
         false,
         Online,
         true,
         {true},
         150,
         {bought + "150"},
         {}},
        {"GoldAboveTheMoney", Make<GoldCost>(Gold(251)), 250, false, Online, false, {false}, 250, {}, {}},
        {"GoldOfNothing", Make<GoldCost>(Gold(0)), 0, false, Online, true, {true}, 0, {bought + "0"}, {}},
        {"Ads",
         Make<AdsCost>(),
         10,
         false,
         Online,
         true,
         {true},
         10,
         {"ad_rewarded_start, placement=get_hammer, " + shoptest::Common() + "10",
          "ad_rewarded_show, placement=get_hammer, " + shoptest::Common() + "10"},
         {}},
        {"Gift", Make<GiftCost>(), 10, false, Online, false, {false}, 10, {}, {}},
        {"Chest", Make<ChestCost>(), 10, false, Online, false, {false}, 10, {}, {}},
        {"Progress", Make<ProgressCost>(), 10, false, Online, false, {true}, 10, {}, {}},
        {"FollowFirstTime", Make<InstagrammCost>(Url()), 10, false, Online, true, {true}, 10, {}, {Page}},
        {"FollowOverCarrier", Make<InstagrammCost>(Url()), 10, false, Carrier, true, {true}, 10, {}, {Page}},
        {"FollowAgain", Make<InstagrammCost>(Url()), 10, true, Online, true, {false}, 10, {}, {Page}},
        // Callers test CanUnlock first; the price itself still opens the page.
        {"FollowOffline", Make<InstagrammCost>(Url()), 10, false, Offline, false, {true}, 10, {}, {Page}},
    };
    return rows;
}

// Adds a table row to the fixture. Each row gets a fresh fixture, so answers starts empty.
class PriceRuleTest : public ShopCostTest, public ::testing::WithParamInterface<PriceRow>
{
};

TEST_P(PriceRuleTest, CanUnlockAnswerMoneyAnalyticsAndPage)
{
    const PriceRow& row = GetParam();
    // The state is set before the price is asked, as both CanUnlock and Unlock depend on it.
    GameData::Money()->SetValue(row.money);
    GameData::IsInstagramSubscribed()->SetValue(row.subscribed);
    engine::Application::SetInternetReachability(row.reachability);
    std::unique_ptr<AbstractCost> cost = row.make();

    // Asked before the unlock, which changes the state it judges: after GoldExactlyTheMoney has
    // paid, the balance is 0.
    EXPECT_EQ(cost->CanUnlock(), row.canUnlock);
    Unlock(*cost);
    // Long enough for a video to finish; AdsCostTest finds its answer between 0.5 and 1.5 seconds.
    world.StepSeconds(2.f);
    EXPECT_EQ(answers, row.answers);
    EXPECT_EQ(GameData::Money()->Value(), row.moneyAfter);
    EXPECT_EQ(Events(), row.events);
    EXPECT_EQ(engine::Application::OpenedUrls(), row.openedUrls);
    // A follow price leaves the flag set in each of its rows, including the offline one and the
    // one that began with it set.
    if (dynamic_cast<InstagrammCost*>(cost.get()))
    {
        EXPECT_TRUE(GameData::IsInstagramSubscribed()->Value());
    }
}

INSTANTIATE_TEST_SUITE_P(SevenKinds, PriceRuleTest, ::testing::ValuesIn(PriceRows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopCostTest, EveryKindAcceptsANullCallback)
{
    // Of all the prices below only the gold one charges, so 1000 - 5 leaves the 995 checked at the
    // end.
    GameData::Money()->SetValue(1000);
    GoldCost gold;
    gold.gold = 5;
    InstagrammCost follow;
    follow.m_url = Page;
    FreeCost free;
    AdsCost ads;
    GiftCost gift;
    ChestCost chest;
    ProgressCost progress;
    for (AbstractCost* cost :
         std::vector<AbstractCost*>{&free, &gold, &ads, &gift, &chest, &progress, &follow})
        cost->Unlock(nullptr, Type::get_color);
    // Queued after the loop, so the first video request still gets the default Completed answer
    // and the second takes the failure path, also without a callback.
    Ads().QueueAnswer(Answer::CannotShow);
    ads.Unlock(nullptr, Type::get_color);
    world.StepSeconds(2.f);
    EXPECT_EQ(GameData::Money()->Value(), 995);
    EXPECT_EQ(Ads().Given(), (std::vector<Answer>{Answer::Completed, Answer::CannotShow}));
}

// The first unlock sets the subscribed flag, which turns the later answers to false. No frames are
// stepped: a follow price replies within the call.
TEST_F(ShopCostTest, FollowPaysOncePerSaveAndOpensThePageEveryTime)
{
    InstagrammCost follow;
    follow.m_url = Page;
    Unlock(follow);
    Unlock(follow);
    Unlock(follow);
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(engine::Application::OpenedUrls(), (std::vector<std::string>{Page, Page, Page}));
}

TEST_F(ShopCostTest, FollowPageOtherThanTheWebIsNotOpened)
{
    InstagrammCost follow;
    follow.m_url = "intent://example.org#Intent;end";
    Unlock(follow);
    // The price answers true although the link was refused, so the reward does not depend on the
    // page having opened.
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning,
                                     "[Application] OpenURL accepts only http and https links; ignored: "
                                     "intent://example.org#Intent;end"));
}

// The rewarded price under each answer of the stand-in network.
struct AdsRow
{
    const char* name;
    Answer answer;
    // The replies expected half a second after the request. Only CannotShow has one by then, since
    // no video has to end first.
    std::vector<bool> answersBeforeTheVideoEnds;
    // The whole list after 1.5 seconds, not just the new replies, so CannotShow repeats its single
    // false.
    std::vector<bool> answersAfter;
    std::vector<std::string> events;
    // Whether the platform bridge was asked to show an alert dialog; only NotReady does so.
    bool alert;
};

const std::vector<AdsRow>& AdsRows()
{
    // Ends in 0 because this test never sets the money and the event reports the balance.
    const std::string common = shoptest::Common() + "0";
    static const std::vector<AdsRow> rows = {
        {"Completed",
         Answer::Completed,
         {},
         {true},
         {"ad_rewarded_start, placement=get_texture, " + common,
          "ad_rewarded_show, placement=get_texture, " + common},
         false},
        {"NotReady",
         Answer::NotReady,
         {},
         {},
         {"ad_rewarded_fail, placement=get_texture, fail_reason=Video Not Available!, " + common},
         true},
        {"ClosedWithoutReward",
         Answer::ClosedWithoutReward,
         {},
         {},
         {"ad_rewarded_start, placement=get_texture, " + common},
         false},
        {"CannotShow",
         Answer::CannotShow,
         {false},
         {false},
         {"ad_rewarded_start, placement=get_texture, " + common,
          "ad_rewarded_fail, placement=get_texture, fail_reason=520 simulated display failure, " + common},
         false},
    };
    return rows;
}

class AdsCostTest : public ShopCostTest, public ::testing::WithParamInterface<AdsRow>
{
};

TEST_P(AdsCostTest, AnswersAsTheNetworkDoes)
{
    const AdsRow& row = GetParam();
    // Queued before the unlock, because the request takes the next scripted answer.
    Ads().QueueAnswer(row.answer);
    AdsCost ads;
    Unlock(ads, Type::get_texture);
    world.StepSeconds(0.5f);
    EXPECT_EQ(answers, row.answersBeforeTheVideoEnds);
    world.StepSeconds(1.f);
    EXPECT_EQ(answers, row.answersAfter);
    EXPECT_EQ(Events(), row.events);
    const auto calls = statics.bridge->CallTexts();
    const bool alerted = std::any_of(
        calls.begin(), calls.end(), [](const std::string& c) { return c.find("showAlertDialog") != c.npos; });
    EXPECT_EQ(alerted, row.alert);
    // A video that is not ready is never given, so it leaves no entry in the network's record.
    EXPECT_EQ(Ads().Given().size(), row.answer == Answer::NotReady ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(StandInAnswers, AdsCostTest, ::testing::ValuesIn(AdsRows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopCostTest, AVideoClosedWithoutRewardAnswersFalseWhenTheNextRequestReplacesIt)
{
    AdsCost ads;
    Ads().QueueAnswer(Answer::ClosedWithoutReward);
    std::vector<std::string> order;
    // The prefix shows which request replied, and the shared list shows in what order.
    ads.Unlock([&order](bool ok) { order.push_back(std::string("first ") + (ok ? "true" : "false")); },
               Type::get_color);
    world.StepSeconds(2.f);
    // Closing the video gives no reply by itself; the first callback is still waiting.
    EXPECT_TRUE(order.empty());
    ads.Unlock([&order](bool ok) { order.push_back(std::string("second ") + (ok ? "true" : "false")); },
               Type::get_hammer);
    // Checked before any frame is stepped: the second request itself makes the first reply false,
    // and its own video has yet to end.
    EXPECT_EQ(order, (std::vector<std::string>{"first false"}));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Another rewarded seems to be in progress: get_hammer"));
    world.StepSeconds(2.f);
    EXPECT_EQ(order, (std::vector<std::string>{"first false", "second true"}));
}

TEST_F(ShopCostTest, AnAnswerAfterTheAskingSceneIsGoneRunsNothing)
{
    engine::SceneManager::SetBuildList({"MainScene"});
    // A builder that only reports success makes the reloads succeed without any scene content.
    engine::SceneManager::SetSceneBuilder([](engine::Scene&) { return true; });
    AdsCost ads;

    // The video ends after the reload: its reward has nobody left to pay.
    Unlock(ads, Type::get_color);
    // The reload is requested while the video is still running, so its reward arrives after the
    // asking scene has gone.
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainScene"));
    world.StepSeconds(2.f);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Warning,
                             "Rewarded answer for get_color dropped: the scene that asked for it is gone"));

    // A video closed without reward, replaced by a request of the new scene: the old asker's refusal is
    // dropped too, and the new one is answered as usual.
    Ads().QueueAnswer(Answer::ClosedWithoutReward);
    Unlock(ads, Type::get_stencil);
    world.StepSeconds(2.f);
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainScene"));
    // One frame lets the load happen, so that the next request belongs to the new scene.
    world.Step();
    Unlock(ads, Type::get_hammer);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Warning,
                             "Rewarded answer for get_stencil dropped: the scene that asked for it is gone"));
    // Still empty, which shows that the old request's false was dropped rather than delivered.
    EXPECT_TRUE(answers.empty());
    world.StepSeconds(2.f);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST_F(ShopCostTest, ProgressIsKeptPerItemUnclamped)
{
    ProgressCost cost;
    cost.total = 4.f;
    // Reading an item that was never stored gives 0 and also creates its entry, as the key check
    // below confirms.
    EXPECT_EQ(cost.GetCurrent("Pencil"), 0.f);
    EXPECT_TRUE(DataStoreAge::CurrentData().dict.ContainsKey("ProgressOfPencil"));
    cost.SetCurrent("Pencil", 6.f);
    // Progress is the current value divided by the total, 6 / 4 = 1.5, and is not cut off at 1.
    // Brush has its own entry and stays at 0.
    EXPECT_EQ(cost.GetProgress("Pencil"), 1.5f);
    EXPECT_EQ(cost.GetProgress("Brush"), 0.f);
    EXPECT_EQ(cost.Total(), 4.f);
}

} // namespace
