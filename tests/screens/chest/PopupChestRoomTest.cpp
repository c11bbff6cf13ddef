/*
 * Checks the chest room on a small hand-built screen: which gifts are drawn, how a cell plays its
 * frames, when it pays, and what the free and the video openings report. The fixture sets the
 * prices, MakeRoom wires the cells, and the tests seed the room's random source before drawing
 * whenever the layout matters. Since gifts are shuffled, tests find a cell by the gift it holds
 * and not by its position. The balance, the analytics recording and the scripted ads from the base
 * fixture serve as the evidence.
 */
#include "ChestTestSupport.h"

#include "core/binding/DataInterfaceTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/popups/PopupChest.h"
#include "screens/popups/PopupChestRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Answer = testsupport::ScriptedAdSdk::Answer;
using Stage = UiChestView::ShowStage;
using screenstest::Construction;

// Indices run from 0 to 10. At eight frames a second the last one is due at about 1.25 s, which is
// why the tests run 1.5 s to let an opening finish.
constexpr int Frames = 11;

// Builds on the base fixture, whose constructor has already made the shop, the ads and the config
// that this one adjusts.
class PopupChestRoomTest : public chesttest::ChestTest
{
  protected:
    PopupChestRoomTest()
    {
        core::ConnectTranslations();
        for (int i = 0; i < Frames; ++i)
            frames.emplace_back(engine::Sprite::Create(nullptr, engine::Rect{}));
        // With 100 gold these give 100, 150 and 200. The amounts must stay distinct, because
        // CellOf identifies a gift by its amount.
        config->chestRoomConfig.factors = {1.f, 1.5f, 2.f};
        config->chestRoomConfig.gold = 100;
        config->chestRoomConfig.replays = 1;
        // At -1 no replay gift is drawn, so the gifts depend on the factors alone; the table below
        // uses 100 to let one in.
        config->chestRoomConfig.replayGiftChance = -1;
        recording.Clear();
    }
    // Pairs with the connection made in the constructor, so that it does not outlast the test.
    ~PopupChestRoomTest() override { core::DisconnectTranslations(); }

    /// A room of `cells` cells, closed; every cell grants at frame 5.
    void MakeRoom(int cells = 3)
    {
        Construction construction;
        room = Add<PopupChestRoom>("Room");
        engine::SceneObject* screen = room->GetSceneObject();
        room->avatarGoldGift = engine::Sprite::Create(nullptr, engine::Rect{});
        room->avatarReplayGift = engine::Sprite::Create(nullptr, engine::Rect{});
        room->m_bestView = Make("Best", screen);
        room->bestView = Add<engine::UiImage>("Picture", room->m_bestView.Get());
        room->bestCheckMark = Make("Check", screen);
        room->buttonNextWorld = Make("Leave", screen);
        leaveLabel = Add<engine::Text>("Label", room->buttonNextWorld.Get());
        leaveLabel->SetText("NO, THANKS");
        room->textOpenAChest = Make("Hint", screen);
        for (int i = 0; i < cells; ++i)
        {
            auto* cell = Add<UiChestView>("Cell" + std::to_string(i), screen);
            engine::SceneObject* o = cell->GetSceneObject();
            cell->sprites = frames;
            // Frame 5 is due about 0.6 s after the click, well inside the run, so a test can tell
            // the grant apart from both the click and the end.
            cell->openFrame = 5;
            cell->avatarView = Add<engine::UiImage>("Avatar", o);
            cell->chestImageView = Add<engine::UiImage>("Chest", o);
            cell->valueView = Add<engine::Text>("Value", o);
            cell->adsView = Make("Video", o);
            cell->normalView = Make("Free", o);
            room->chestViews.emplace_back(cell);
        }
        // The screen is switched off before construction ends, so the room starts closed and each
        // test decides when gifts are first drawn.
        screen->SetActive(false);
        construction.End();
    }
    UiChestView* Cell(size_t i) const { return room->chestViews[i].Get(); }
    int FrameShown(size_t i) const
    {
        // Compares sprite pointers and not contents, since the frames are all created from the
        // same empty arguments. A sprite that is not one of the frames gives -1.
        const auto it = std::find_if(frames.begin(), frames.end(),
                                     [&](const engine::Ref<engine::Sprite>& s)
                                     { return s.Get() == Cell(i)->chestImageView->GetSprite(); });
        return it == frames.end() ? -1 : static_cast<int>(it - frames.begin());
    }
    /// Gold of each cell's gift in screen order, -1 for a replay gift, -2 for a skin.
    std::vector<double> Gifts() const
    {
        std::vector<double> amounts;
        for (const auto& view : room->chestViews)
        {
            // Gifts are told apart by their dynamic type; whatever is neither gold nor replay
            // counts as a skin.
            GiftData* gift = view->Gift();
            if (const auto* gold = dynamic_cast<const GoldGift*>(gift))
                amounts.push_back(gold->gold);
            else
                amounts.push_back(dynamic_cast<const ReplayGift*>(gift) ? -1.0 : -2.0);
        }
        return amounts;
    }
    size_t CellOf(double amount) const
    {
        // Returns the first match. If no cell holds the amount the result equals the number of
        // cells, which is not a valid index, so callers must ask for a gift the settings are sure
        // to draw. Comparing doubles exactly works because amounts such as 100 x 1.5 have no
        // rounding error.
        const std::vector<double> amounts = Gifts();
        return static_cast<size_t>(std::find(amounts.begin(), amounts.end(), amount) - amounts.begin());
    }

    std::vector<engine::Ref<engine::Sprite>> frames;
    PopupChestRoom* room = nullptr;
    engine::Text* leaveLabel = nullptr;
};

TEST_F(PopupChestRoomTest, GoldGiftsTakeTheFactorsInDrawOrderAndAreShuffled)
{
    MakeRoom();
    const uint32_t seed = 1234;
    room->random.InitState(seed);
    room->Open();

    // The same source drawn as the room draws: three rolls, then the shuffle's picks.
    engine::Random probe(seed);
    // The rolls are thrown away, but they must be made: the room takes one per gift even when no
    // replay gift is possible, and skipping them would shift the picks that follow.
    for (int i = 0; i < 3; ++i)
        PopupChest::RewardRoll(probe);
    std::vector<double> drawn = {100, 150, 200};
    std::vector<double> expected;
    while (!drawn.empty())
    {
        // The upper bound is exclusive, as the pick is used as an index. If the first pick is 1,
        // the first cell gets 150 and the next pick chooses between 100 and 200.
        const int pick = probe.Range(0, static_cast<int>(drawn.size()));
        expected.push_back(drawn[static_cast<size_t>(pick)]);
        drawn.erase(drawn.begin() + pick);
    }
    EXPECT_EQ(Gifts(), expected);
    EXPECT_FALSE(room->m_bestView->ActiveSelf()) << "no skin to show";
    ASSERT_NE(room->bestGift, nullptr);
    // The best gift is the one drawn first, not the largest amount: 100 is chosen although 200 is
    // in the room.
    EXPECT_EQ(dynamic_cast<GoldGift*>(room->bestGift.get())->gold, 100.0) << "the first drawn gift";
    EXPECT_TRUE(room->textOpenAChest->ActiveSelf());
    EXPECT_FALSE(room->buttonNextWorld->ActiveSelf());
    EXPECT_FALSE(room->bestCheckMark->ActiveSelf());

    // Over many seeds the first drawn gift lands in every cell.
    std::vector<bool> seen(3, false);
    // UpdateUI draws a new set of gifts without reopening the room. One fixed seed could not show
    // that the shuffle reaches each position, so 39 of them are tried.
    for (uint32_t s = 1; s < 40; ++s)
    {
        room->random.InitState(s);
        room->UpdateUI();
        seen[CellOf(100)] = true;
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
}

// One row of room settings with the gifts they must produce. The gifts are listed sorted because
// the shuffle makes their order depend on the seed.
struct DrawCase
{
    const char* name;
    int replayChance;
    std::vector<float> factors;
    bool chestSkin;
    /// Sorted: -2 skin, -1 replay, else gold.
    std::vector<double> gifts;
    bool warned;
};

class ChestRoomDrawTest : public PopupChestRoomTest, public ::testing::WithParamInterface<DrawCase>
{
};

TEST_P(ChestRoomDrawTest, DrawsTheGiftsOfItsSettings)
{
    const DrawCase& c = GetParam();
    config->chestRoomConfig.replayGiftChance = c.replayChance;
    config->chestRoomConfig.factors = c.factors;
    HammerData* skin = c.chestSkin ? AddSkin("prize", &chestCost) : nullptr;
    // A skin priced as a gift is present in each case and must not be drawn: a row without a chest
    // skin expects no -2 at all.
    AddSkin("gift", &giftCost);
    MakeRoom(4);
    // Several seeds show that the settings fix the set of gifts, while the seed only changes where
    // they lie.
    for (uint32_t seed : {3u, 77u, 901u})
    {
        room->random.InitState(seed);
        room->UpdateUI();
        std::vector<double> gifts = Gifts();
        std::sort(gifts.begin(), gifts.end());
        EXPECT_EQ(gifts, c.gifts) << "seed " << seed;
    }
    if (skin)
    {
        EXPECT_TRUE(room->m_bestView->ActiveSelf());
        EXPECT_EQ(room->bestView->GetSprite(), skin->Rendering());
        auto* best = dynamic_cast<CostumeGift*>(room->bestGift.get());
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->skin.Get(), skin);
        EXPECT_EQ(best->avatar.Get(), skin->Avatar());
    }
    else
        EXPECT_FALSE(room->m_bestView->ActiveSelf());
    // Compares two booleans, so a missing warning fails just as an unexpected one does.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "chestRoomConfig.factors has") > 0, c.warned);
}

// A skin or a replay gift takes a cell but uses up no factor. With factors 2, 3, 4, 5 and a skin,
// the three remaining cells pay 200, 300 and 400, and the 5 goes unused. When the factors run out
// the plain 100 is paid, so {2} gives 200 once and 100 three times.
const DrawCase kDraws[] = {
    {"AllGold", -1, {1.f, 1.5f, 2.f, 3.f}, false, {100, 150, 200, 300}, false},
    {"OneReplayAtMost", 100, {1.f, 1.5f, 2.f, 3.f}, false, {-1, 100, 150, 200}, false},
    {"SkinFirstThenGoldFromTheFirstFactor", -1, {2.f, 3.f, 4.f, 5.f}, true, {-2, 200, 300, 400}, false},
    {"ShortFactorsPayThePlainAmount", -1, {2.f}, false, {100, 100, 100, 200}, true},
    {"NoFactorsAtAll", -1, {}, false, {100, 100, 100, 100}, true},
};

// The row's name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, ChestRoomDrawTest, ::testing::ValuesIn(kDraws),
                         [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST_F(PopupChestRoomTest, TheFrameIndexAdvancesEveryEighthOfASecond)
{
    MakeRoom(1);
    UiChestView* cell = Cell(0);
    const struct
    {
        // The index goes to the nearest eighth and is not cut down: 0.07 s is 0.56 of a step and
        // already shows frame 1, 1.24 s is 9.92 steps and shows frame 10, while exactly half a
        // step still shows frame 0.
        float t;
        int frame;
    } kFrames[] = {{0.f, 0}, {0.0625f, 0}, {0.07f, 1}, {0.125f, 1}, {0.5f, 4}, {1.f, 8}, {1.24f, 10}};
    for (const auto& f : kFrames)
        EXPECT_EQ(cell->FrameAt(f.t), f.frame) << "t = " << f.t;
}

TEST_F(PopupChestRoomTest, TheFreeCellPlaysItsFramesGrantsAtItsOpenFrameAndTurnsTheOthersToVideos)
{
    MakeRoom();
    room->random.InitState(5);
    room->Open();
    // The cell with 150 is opened on purpose: the best gift is the 100, so its check mark has to
    // stay off.
    const size_t free = CellOf(150);
    UiChestView* cell = Cell(free);
    EXPECT_EQ(cell->CurrentShowStage(), Stage::FreeOpen);
    EXPECT_TRUE(cell->normalView->ActiveSelf());
    EXPECT_FALSE(cell->adsView->ActiveSelf());
    // The gift's picture is already set but its image is disabled, so the content stays hidden
    // until the cell opens.
    EXPECT_FALSE(cell->avatarView->Enabled());
    EXPECT_EQ(cell->avatarView->GetSprite(), room->avatarGoldGift.Get());
    EXPECT_EQ(FrameShown(free), 0);

    cell->OnClick();
    EXPECT_TRUE(cell->Opening());
    EXPECT_FALSE(cell->normalView->ActiveSelf());
    EXPECT_FALSE(room->textOpenAChest->ActiveSelf());
    EXPECT_TRUE(room->buttonNextWorld->ActiveSelf());
    EXPECT_FALSE(room->bestCheckMark->ActiveSelf()) << "the best gift holds 100";
    for (size_t i = 0; i < 3; ++i)
        if (i != free)
        {
            EXPECT_EQ(Cell(i)->CurrentShowStage(), Stage::AdsOpen);
            EXPECT_TRUE(Cell(i)->adsView->ActiveSelf());
            EXPECT_FALSE(Cell(i)->normalView->ActiveSelf());
        }
    // A second click during the opening must neither restart it nor pay twice; the final balance
    // of 150 confirms this.
    cell->OnClick();
    EXPECT_EQ(GameData::Money()->Value(), 0.0);

    int lastFrame = 0;
    bool grantedBeforeItsFrame = false;
    const double end = engine::Time::TimeSinceStartAsDouble() + 1.5;
    // Steps one frame at a time instead of using Run, because both the frame order and the moment
    // of the grant have to be seen between steps.
    while (engine::Time::TimeSinceStartAsDouble() < end)
    {
        world.Step();
        const int shown = FrameShown(free);
        EXPECT_GE(shown, lastFrame) << "frames only advance";
        lastFrame = shown;
        if (shown < 5 && GameData::Money()->Value() > 0.0)
            grantedBeforeItsFrame = true;
    }
    EXPECT_FALSE(grantedBeforeItsFrame);
    EXPECT_EQ(lastFrame, Frames - 1);
    EXPECT_EQ(GameData::Money()->Value(), 150.0);
    EXPECT_EQ(cell->CurrentShowStage(), Stage::Opened);
    EXPECT_FALSE(cell->Opening());
    EXPECT_TRUE(cell->avatarView->Enabled());
    EXPECT_EQ(cell->ValueString(), "150");
    EXPECT_EQ(leaveLabel->GetText(), "NO, THANKS");
    cell->OnClick();
    Run(1.5f);
    EXPECT_EQ(GameData::Money()->Value(), 150.0) << "an open cell stays open";
}

TEST_F(PopupChestRoomTest, VideoCellsReportInOrderAndTheLastOneRelabelsTheLeaveButton)
{
    MakeRoom();
    room->random.InitState(9);
    room->Open();
    const size_t best = CellOf(100);
    // Names the other two cells whatever the shuffle did: if the best gift is in cell 2, these are
    // cells 0 and 1.
    const size_t first = (best + 1) % 3;
    const size_t second = (best + 2) % 3;
    Cell(first)->OnClick();
    Run(1.5f);
    EXPECT_EQ(OfferEvents("chest_plus1cell"), (std::vector<std::string>{"offer_show_popup"}));

    // The answer is queued before the click that asks for the video. It serves that one request,
    // and the next click gets a paid answer again.
    ads->sdk->QueueAnswer(Answer::ClosedWithoutReward);
    Cell(best)->OnClick();
    Run(2.f);
    EXPECT_EQ(Cell(best)->CurrentShowStage(), Stage::AdsOpen) << "an unpaid video opens nothing";
    EXPECT_FALSE(room->bestCheckMark->ActiveSelf());

    Cell(best)->OnClick();
    // Videos pay after 0.5 s, so 0.3 s is still inside the video and 0.8 s in total is after it,
    // with the cell opening but not finished.
    Run(0.3f);
    EXPECT_FALSE(Cell(best)->Opening()) << "the video is still playing";
    Run(0.5f);
    EXPECT_TRUE(Cell(best)->Opening());
    EXPECT_TRUE(room->bestCheckMark->ActiveSelf());
    EXPECT_EQ(leaveLabel->GetText(), "NO, THANKS") << "one cell is still closed";
    Run(1.5f);

    Cell(second)->OnClick();
    Run(0.8f);
    // The label changes as soon as the last cell starts to open, before its gift is paid.
    EXPECT_EQ(leaveLabel->GetText(), "NEXT") << "the last closed cell";
    Run(1.5f);
    // The sum of all three gifts, 100 + 150 + 200.
    EXPECT_EQ(GameData::Money()->Value(), 450.0);
    // The free opening shows the first offer, then each paid video accepts one and shows the next.
    // The unpaid video left no entry, and closing the room adds the skip.
    EXPECT_EQ(OfferEvents("chest_plus1cell"),
              (std::vector<std::string>{"offer_show_popup", "offer_accept_popup", "offer_show_popup",
                                        "offer_accept_popup", "offer_show_popup"}));
    room->Close();
    EXPECT_EQ(OfferEvents("chest_plus1cell").back(), "offer_skip_popup");
}

TEST_F(PopupChestRoomTest, AnOpenFrameBeyondTheRunGrantsAtItsEnd)
{
    MakeRoom(1);
    // Frame 50 is never reached in a run of 11 frames. The gift must still be paid, so it comes
    // when the run ends: nothing at 1 s, and 100 by 1.5 s.
    Cell(0)->openFrame = 50;
    room->Open();
    Cell(0)->OnClick();
    Run(1.f);
    EXPECT_EQ(GameData::Money()->Value(), 0.0);
    EXPECT_TRUE(Cell(0)->Opening());
    Run(0.5f);
    EXPECT_EQ(GameData::Money()->Value(), 100.0);
    EXPECT_EQ(Cell(0)->CurrentShowStage(), Stage::Opened);
    EXPECT_FALSE(Cell(0)->Opening());
}

TEST_F(PopupChestRoomTest, LeavingBeforeAnyOpeningReportsNothingAndASkinGiftIsWorn)
{
    HammerData* skin = AddSkin("prize", &chestCost);
    MakeRoom(2);
    room->Open();
    // The offer for a further cell is first shown after the free opening, so closing before it has
    // nothing to skip.
    room->Close();
    EXPECT_TRUE(OfferEvents("chest_plus1cell").empty());

    room->Open();
    // The skin is still locked after the first visit, so the second Open draws it again.
    const size_t cell = CellOf(-2);
    Cell(cell)->OnClick();
    // The check mark comes with the click, while the skin itself is unlocked and worn only once
    // the cell has paid.
    EXPECT_TRUE(room->bestCheckMark->ActiveSelf());
    EXPECT_EQ(leaveLabel->GetText(), "NO, THANKS");
    Run(1.5f);
    EXPECT_TRUE(skin->Unlocked());
    EXPECT_EQ(hammers->CurrentData(), skin);
    EXPECT_EQ(Cell(cell)->avatarView->GetSprite(), skin->Avatar());
}

} // namespace
