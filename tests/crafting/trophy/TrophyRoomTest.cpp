/*
 * Tests the trophy room on a scene built in code, from the order and place of its slots to the
 * camera flights between game, shelf and a single trophy. A test usually builds the room,
 * initializes it, stores records in GameData and then lets the room show them, so the order of
 * those calls matters. Further fixtures add a coloured ball to be saved as a record, or two stored
 * trophies to be tapped. The flights need game time, so those tests run frames between an action
 * and its checks.
 */
#include "TrophyRoomTestSupport.h"

#include "core/state/GameData.h"
#include "engine/math/Color.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/ui/PointerEventData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using trophytest::TrophyRoomTest;

// Compares axis by axis within 0.001, which absorbs float error from nested transforms. The checks
// do not abort, so one failure can report several axes.
void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// Gives a parameterized case its readable suffix. GoogleTest accepts only letters, digits and
// underscores here, and the names must differ within a suite.
template <typename Row> std::string NameOf(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

// Reduces slots to their level names, so that one comparison covers order, gaps and duplicates.
std::vector<std::string> Names(const std::vector<TrophyData>& slots)
{
    std::vector<std::string> names;
    for (const TrophyData& slot : slots)
        names.push_back(slot.m_levelName);
    return names;
}

TEST_F(TrophyRoomTest, SlotOrderFollowsTheLevelListAndAMissingSlotIsReportedAndSkipped)
{
    Build(5);
    // Authored in any order, with level l2's slot missing and l0's slot twice (the first counts).
    std::vector<TrophyData> slots = room->m_trophies;
    // The copy keeps the name l0 but carries the win trophy of l4, so the pointer check below can
    // tell which of the two l0 slots was kept.
    TrophyData copy = slots[0];
    copy.m_winTrophy = slots[4].m_winTrophy;
    // The authored order is l4, l1, l0, l0 again, l3. Nothing in the list is named l2.
    room->m_trophies = {slots[4], slots[1], slots[0], copy, slots[3]};
    room->Initialize();
    EXPECT_EQ(Names(room->SortedTrophies()), (std::vector<std::string>{"l0", "l1", "l3", "l4"}));
    EXPECT_EQ(room->SortedTrophies()[0].m_winTrophy.Get(), slots[0].m_winTrophy.Get());
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "The trophy with the levelID l2 was not found"), 1u);
}

TEST_F(TrophyRoomTest, SlotsBeyondTheLevelListAreNotOrdered)
{
    Build(4);
    // Removes l3 from the level list while its slot stays in the room, which leaves one slot
    // without a level.
    levelList.m_levels.pop_back();
    room->Initialize();
    EXPECT_EQ(Names(room->SortedTrophies()), (std::vector<std::string>{"l0", "l1", "l2"}));
}

// One placement: the slot asked for, the number of shelves built, and the expected local position
// and shelf index.
struct PlaceCase
{
    const char* name;
    int slot;
    int shelves;
    engine::Vector3 local;
    int shelf;
};

class TrophyPlacementTest : public TrophyRoomTest, public ::testing::WithParamInterface<PlaceCase>
{
};

// Checks the place twice: first as computed by SlotPosition and ShelfOf, then on the trophy that
// DisplayTrophies really moves. Both must agree, or a preview or flight would end somewhere other
// than where the shelf shows the trophy.
TEST_P(TrophyPlacementTest, ASlotStandsOnItsShelfAtItsRowAndColumn)
{
    const PlaceCase& c = GetParam();
    Build(18, c.shelves);
    room->Initialize();
    ExpectNear(room->SlotPosition(c.slot), c.local, "slot position");
    EXPECT_EQ(room->ShelfOf(c.slot), room->m_shelfs[static_cast<size_t>(c.shelf)].Get());

    // A won record must bring up the win trophy and leave the lose trophy of the same slot hidden.
    GameData::SetTrophyData(Record(c.slot, true));
    room->DisplayTrophies(false);
    Trophy* shown = Win(c.slot);
    EXPECT_TRUE(shown->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Lose(c.slot)->GetSceneObject()->ActiveSelf());
    // Build hangs the trophies under the first shelf, so for the second shelf this passes only if
    // the room gave the trophy a new parent.
    EXPECT_EQ(shown->GetTransform()->Parent(), room->m_shelfs[static_cast<size_t>(c.shelf)].Get());
    ExpectNear(shown->GetTransform()->LocalPosition(), c.local, "placed");
    EXPECT_EQ(shown->TrophyId, c.slot);
    EXPECT_TRUE(shown->IsActive);
}

// A shelf holds three rows of three. Slot 17 is on shelf 17 / 9 = 1 at place 17 % 9 = 8, which is
// row 2, column 2. Columns stand at x -10, 0 and 10, and rows go down by 12.61 from 3.59, so the
// slot is at x 10 and y 3.59 - 2 * 12.61 = -21.63.
const PlaceCase kPlaces[] = {
    {"FirstSlot", 0, 2, {-10.f, 3.59f, 5.5f}, 0},
    {"MiddleOfTheSecondRow", 4, 2, {0.f, -9.02f, 5.5f}, 0},
    {"LastOfTheFirstShelf", 8, 2, {10.f, -21.63f, 5.5f}, 0},
    {"TopMiddleOfTheSecondShelf", 10, 2, {0.f, 3.59f, 5.5f}, 1},
    {"BottomRightOfTheSecondShelf", 17, 2, {10.f, -21.63f, 5.5f}, 1},
    // Too few shelves: the later trophies stand on the last one.
    {"ClampedToTheLastShelf", 10, 1, {0.f, 3.59f, 5.5f}, 0},
};
INSTANTIATE_TEST_SUITE_P(Slots, TrophyPlacementTest, ::testing::ValuesIn(kPlaces), NameOf<PlaceCase>);

// Follows the current shelf, the shelf count and the locked state while the level number and the
// stored records change. With nine slots to a shelf, slot 8 is the last of shelf 0 and slot 9 the
// first of shelf 1, so levels around 9 show the switch.
TEST_F(TrophyRoomTest, ShelfArithmeticAimsAtTheCurrentLevelOrTheOneBefore)
{
    Build(18, 2);
    room->Initialize();
    EXPECT_EQ(room->ShelvesCount(), 1) << "no trophy yet";
    EXPECT_EQ(room->GetCurrentShelfIndex(), 0);
    room->DisplayTrophies(true);
    for (int i = 0; i < 18; ++i)
        EXPECT_FALSE(Win(i)->GetSceneObject()->ActiveSelf() || Lose(i)->GetSceneObject()->ActiveSelf());

    levelList.m_levelId = 9;
    EXPECT_EQ(room->GetCurrentShelfIndex(), 0) << "level 9 without a trophy looks at level 8's shelf";
    // The trophy of level 9 now exists, so the room aims at 9 / 9 = 1 instead of 8 / 9 = 0. A lost
    // trophy counts as much as a won one.
    GameData::SetTrophyData(Record(9, false));
    EXPECT_EQ(room->GetCurrentShelfIndex(), 1);
    EXPECT_EQ(room->ShelvesCount(), 2);
    EXPECT_TRUE(room->HasLockedTrophies());
    // Levels run from 0 to 17, so 18 is past the last one. Just one record is stored, which shows
    // that the locked state follows the current level and not the number of records.
    levelList.m_levelId = 18;
    EXPECT_FALSE(room->HasLockedTrophies());
}

// Slot 11 would belong to shelf 11 / 9 = 1, a second shelf that was not built, so the count has to
// stop at 1.
TEST_F(TrophyRoomTest, ShelvesCountNeverPassesTheShelvesThereAre)
{
    Build(12, 1);
    room->Initialize();
    GameData::SetTrophyData(Record(11, true));
    EXPECT_EQ(room->ShelvesCount(), 1);
}

// One record to judge: its level index and name, the length of its paint list, whether it was made
// on the bonus model, and whether the room should accept it.
struct FitCase
{
    const char* name;
    int levelId;
    const char* levelName;
    int uvs;
    bool bonus;
    bool fits;
};

class TrophyFitTest : public TrophyRoomTest, public ::testing::WithParamInterface<FitCase>
{
};

// Covers the three things a record needs: an index within the slots, a slot with its name, and a
// paint list that is empty or as long as the vertex count of the view it would be shown on.
TEST_P(TrophyFitTest, ARecordFitsWhenItsTrophyCanShowIt)
{
    const FitCase& c = GetParam();
    // Level 1 alone gets a bonus view, so level 2 can stand for a bonus record that has nowhere to
    // go.
    Build(4, 1, {1});
    TrophyViewData record = Record(c.levelId, true, c.uvs, c.bonus);
    // Replaces the name made by Record, so that index and name can disagree, as in the case with
    // index 4 and name l0.
    record.levelName = c.levelName;
    EXPECT_EQ(room->IsTrophyExist(record), c.fits);
}

// Base views have 24 vertices, the bonus view of level 1 has 25.
const FitCase kFits[] = {
    {"NoPaintListAlwaysFits", 0, "l0", 0, false, true},
    {"PaintListOfTheModel", 0, "l0", 24, false, true},
    {"PaintListOfAnotherModel", 0, "l0", 30, false, false},
    {"LevelPastTheSlots", 4, "l0", 0, false, false},
    {"NoSlotOfThatLevel", 0, "gone", 0, false, false},
    {"BonusRecordOnTheBonusView", 1, "l1", 25, true, true},
    {"BonusRecordWithTheBaseCount", 1, "l1", 24, true, false},
    {"BonusRecordWhereThereIsNoBonusModel", 2, "l2", 24, true, false},
};
INSTANTIATE_TEST_SUITE_P(Records, TrophyFitTest, ::testing::ValuesIn(kFits), NameOf<FitCase>);

// A record may stop fitting when a level's model changes. Loading must then drop it and delete its
// file, while the other records are kept.
TEST_F(TrophyRoomTest, ALoadedRecordThatNoLongerFitsLosesItsFile)
{
    Build(3);
    // The views have 24 vertices, so 24 entries fit and 99 do not.
    GameData::SetTrophyData(Record(0, true, 24));
    GameData::SetTrophyData(Record(1, true, 99));
    // Makes sure the file was written, because otherwise its absence at the end would prove
    // nothing.
    ASSERT_TRUE(engine::FileSystem::Exists(DataStoreAge::TrophyFilePath("l1")));
    // A new process: the files are read back through the room.
    DataStoreAge::ResetForTests();
    // The room has to be connected before the load, since it decides whether a loaded record fits.
    TrophiesShelfController::ConnectToSave();
    ASSERT_TRUE(DataStoreAge::LoadTrophyData());
    EXPECT_TRUE(GameData::GetTrophyData("l0"));
    EXPECT_FALSE(GameData::GetTrophyData("l1"));
    EXPECT_FALSE(engine::FileSystem::Exists(DataStoreAge::TrophyFilePath("l1")));
    // The counter must match the records that were kept, not the files that were found.
    EXPECT_EQ(GameData::UnlockedTrophies()->Value(), 1);
}

// Adds a finished ball to a three-level room. Its mesh, material and property block carry known
// values, so a test can follow them into the record and back onto a shelf.
class SavedTrophyTest : public TrophyRoomTest
{
  protected:
    SavedTrophyTest()
    {
        // Called from a constructor, so an override of Build in a class derived from this one
        // would not run here.
        Build(3);
        room->Initialize();
        screenstest::Construction construction;
        engine::SceneObject* ballObject = Make("Ball");
        ball = ballObject->AddComponent<engine::MeshFilter>();
        engine::Mesh* mesh = MakeMesh(vertices);
        std::vector<engine::Color> colors;
        std::vector<engine::Vector4> paint;
        // The values grow with the vertex index, which makes a shifted or reordered list visible:
        // colour 7 has red 7 / 100 = 0.07 and paint entry 10 has w 10 / 50 = 0.2. The ball has as
        // many vertices as a base view, so its record fits there.
        for (int i = 0; i < vertices; ++i)
        {
            colors.emplace_back(i / 100.f, 0.5f, 0.f, 0.f);
            paint.emplace_back(0.25f, 0.5f, 0.75f, i / 50.f);
        }
        mesh->SetColors(colors);
        mesh->SetUVs(1, paint);
        ball->SetSharedMesh(mesh);
        ballRenderer = ballObject->AddComponent<engine::MeshRenderer>();
        ballRenderer->SetSharedMaterial(material);
        // The colours are set on the material from GetMaterial and not on the shared one, which
        // the trophy views were given too.
        engine::Material* own = ballRenderer->GetMaterial();
        own->SetColor("_MainColor", engine::Color(1.f, 0.f, 0.f, 1.f));
        // Half alpha does not survive exactly: 0.5 * 255 = 127.5 is stored as 128, hex 80, and
        // comes back as 128 / 255.
        own->SetColor("_ColorTint", engine::Color(0.f, 1.f, 0.f, 0.5f));
        own->SetColor("_DiffuseColor", engine::Color(0.f, 0.f, 1.f, 1.f));
        engine::MaterialPropertyBlock block;
        block.SetFloat("_AngleParterShow", 42.f);
        ballRenderer->SetPropertyBlock(block);
    }

    // Packs the ball as the result of a finished level. The name follows the pattern of the level
    // list, so level 1 finds slot l1.
    TrophyResultData Result(int level, bool success, int stars) const
    {
        TrophyResultData data;
        data.MeshFilter = ball;
        data.MeshRenderer = ballRenderer;
        data.StarsCount = stars;
        data.LevelId = level;
        data.LevelName = "l" + std::to_string(level);
        data.IsTrophySuccess = success;
        return data;
    }

    engine::MeshFilter* ball = nullptr;
    engine::MeshRenderer* ballRenderer = nullptr;
};

// Takes one level through a first save, a second save that replaces it, and a reload from disk.
TEST_F(SavedTrophyTest, AFinishedBallBecomesItsLevelsRecordAndSurvivesARestart)
{
    // The bonus mark of a record comes from this global flag and not from the result data. It is
    // shared by the tests, so it goes back to false right after the save.
    GameData::isBonusLevel = true;
    room->SaveTrophy(Result(1, true, 4));
    GameData::isBonusLevel = false;
    auto record = GameData::GetTrophyData("l1");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->colors.size(), static_cast<size_t>(vertices));
    EXPECT_FLOAT_EQ(record->colors[7].customVector4[0], 0.07f);
    EXPECT_FLOAT_EQ(record->uvs[10].customVector4[3], 0.2f);
    EXPECT_EQ(record->mainColor, "#FF0000FF");
    EXPECT_EQ(record->tintColor, "#00FF0080");
    EXPECT_EQ(record->diffuseColor, "#0000FFFF");
    EXPECT_EQ(record->patternId, -1) << "no pattern shop in this scene";
    EXPECT_FLOAT_EQ(record->patternAngle, 42.f);
    EXPECT_EQ(record->starsCount, 4);
    EXPECT_EQ(record->levelId, 1);
    EXPECT_TRUE(record->isBonusLevel);
    EXPECT_TRUE(record->isLevelSuccess);
    EXPECT_EQ(GameData::UnlockedTrophies()->Value(), 1);

    // This replaces the whole record, including the bonus mark. The reload depends on that,
    // because level 1 has no bonus view here and a bonus record would not fit.
    room->SaveTrophy(Result(1, false, 2));
    EXPECT_EQ(GameData::UnlockedTrophies()->Value(), 1) << "a level saved again is not a new trophy";
    EXPECT_EQ(GameData::GetTrophyData("l1")->starsCount, 2);

    // A copy by value, taken before the reset, so the comparison does not lean on the store being
    // tested.
    const TrophyViewData written = *GameData::GetTrophyData("l1");
    DataStoreAge::ResetForTests();
    TrophiesShelfController::ConnectToSave();
    // No LoadTrophyData call comes first; asking for the record must be enough to bring it back
    // from its file.
    auto reread = GameData::GetTrophyData("l1");
    ASSERT_TRUE(reread);
    EXPECT_EQ(*reread, written);
}

TEST_F(SavedTrophyTest, TheShelfShowsTheRecordOnItsOwnMesh)
{
    room->SaveTrophy(Result(0, true, 3));
    TrophyView* view = Win(0)->BaseTrophyView();
    // Remembered before the display, to show afterwards that the view draws a different mesh and
    // that this one got no colours.
    const engine::Mesh* asset = view->MeshFilter()->SharedMesh();
    room->DisplayTrophies(true);
    const engine::Mesh* shown = view->MeshFilter()->DrawnMesh();
    ASSERT_NE(shown, asset);
    EXPECT_TRUE(asset->Colors().empty()) << "the mesh the trophies share stays untouched";
    ASSERT_EQ(shown->Colors().size(), static_cast<size_t>(vertices));
    EXPECT_FLOAT_EQ(shown->Colors()[7].r, 0.07f);
    std::vector<engine::Vector4> paint;
    shown->GetUVs(1, paint);
    ASSERT_EQ(paint.size(), static_cast<size_t>(vertices));
    EXPECT_FLOAT_EQ(paint[10].w, 0.2f);
    const engine::Material* own = view->MeshRenderer()->GetMaterial();
    // The record holds the tint as text with two hex digits per channel, so the alpha shown is 128
    // / 255, about 0.502, and not the 0.5 the ball had.
    EXPECT_FLOAT_EQ(own->GetColor("_ColorTint").a, 128.f / 255.f);
    EXPECT_FLOAT_EQ(view->MeshRenderer()->PropertyBlock().GetFloat("_AngleParterShow"), 42.f);
    EXPECT_EQ(view->MeshRenderer()->PropertyBlock().GetTexture("_Partern"), nullptr);
}

// Feeds a view a record that is wrong in several ways at once. It goes straight to the view,
// because the room would turn such a record away by its paint list.
TEST_F(TrophyRoomTest, ListsOfAnotherLengthAndBadColoursShowNothingWrong)
{
    Build(2);
    TrophyView* view = Win(0)->BaseTrophyView();
    TrophyViewData record = Record(0, true);
    // Five colours and seven paint entries for 24 vertices: a list of the wrong length is left out
    // as a whole, not applied to the first vertices.
    record.colors.resize(5);
    record.uvs.resize(7);
    record.mainColor = "not a colour";
    record.patternId = 12;
    view->SetShapeByData(record);
    EXPECT_TRUE(view->MeshFilter()->DrawnMesh()->Colors().empty());
    EXPECT_TRUE(view->MeshFilter()->DrawnMesh()->UvChannel(1).empty());
    const engine::Color main = view->MeshRenderer()->GetMaterial()->GetColor("_MainColor");
    // Text that is no colour turns into transparent black.
    EXPECT_EQ(main, engine::Color(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(view->MeshRenderer()->PropertyBlock().GetTexture("_Partern"), nullptr);
    // Without alpha digits the colour is opaque: hex 33, 66 and 99 are 51, 102 and 153, which
    // divided by 255 give 0.2, 0.4 and 0.6.
    EXPECT_EQ(TrophyView::GetColor("#336699"), engine::Color(0.2f, 0.4f, 0.6f, 1.f));
}

TEST_F(TrophyRoomTest, ABonusRecordShowsTheBonusModelAndHidesTheBase)
{
    Build(2, 1, {0});
    room->Initialize();
    // The bonus view has one vertex more than the base, hence 25. The level was lost, so the
    // checks look at the lose trophy.
    GameData::SetTrophyData(Record(0, false, 25, true));
    room->DisplayTrophies(true);
    EXPECT_TRUE(Lose(0)->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Lose(0)->m_baseTrophy->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(Lose(0)->m_bonusTrophy->GetSceneObject()->ActiveSelf());
}

// UnlockTrophy with an index makes up a record without a ball. It must leave an existing record
// alone, and an index past the levels must log an error.
TEST_F(TrophyRoomTest, DeveloperUnlockStoresALostThreeStarTrophyOnce)
{
    Build(3);
    room->Initialize();
    room->UnlockTrophy(2);
    auto record = GameData::GetTrophyData("l2");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->starsCount, 3);
    EXPECT_FALSE(record->isLevelSuccess);
    EXPECT_EQ(record->levelId, 2);
    EXPECT_EQ(GameData::UnlockedTrophies()->Value(), 1);

    GameData::SetTrophyData(Record(0, true));
    // The stored record is a win and an unlock would write a loss, so a replaced record would show
    // here.
    room->UnlockTrophy(0);
    EXPECT_TRUE(GameData::GetTrophyData("l0")->isLevelSuccess) << "an existing trophy stays";
    room->UnlockTrophy(7);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "no level 7 to unlock"), 1u);
}

TEST_F(TrophyRoomTest, TheOlderInSaveListMovesToTrophyFiles)
{
    Build(3);
    // The list has to be filled before Initialize, which is where its entries move into files of
    // their own and the list is emptied.
    GameData::TrophiesData()->push_back(Record(0, true));
    GameData::TrophiesData()->push_back(Record(2, false));
    room->Initialize();
    EXPECT_TRUE(GameData::TrophiesData()->empty());
    EXPECT_TRUE(GameData::GetTrophyData("l2"));
    EXPECT_TRUE(engine::FileSystem::Exists(DataStoreAge::TrophyFilePath("l0")));
    EXPECT_EQ(GameData::UnlockedTrophies()->Value(), 2);
}

// Starts with one won trophy on the first shelf (slot 0) and one lost trophy on the second (slot
// 10), so that a pick can involve either kind and either shelf.
class TrophyPickTest : public TrophyRoomTest
{
  protected:
    TrophyPickTest()
    {
        Build(12);
        room->Initialize();
        GameData::SetTrophyData(Record(0, true));
        GameData::SetTrophyData(Record(10, false));
        // Drops what the setup recorded, so the entries counted later come from the test itself.
        recording.Clear();
    }

    // Calls the click handler directly. Colliders, rays and the camera's view play no part, so
    // even a trophy on the other shelf can be tapped.
    void Tap(Trophy* trophy)
    {
        engine::PointerEventData data;
        trophy->OnPointerClick(data);
    }
};

// Repeats the way from shelf to trophy and back three times. A listener not added again would
// break the second round, and one added twice would show as a count of 2.
TEST_F(TrophyPickTest, PickAndBackKeepsOneListenerPerTrophy)
{
    room->Show(true);
    EXPECT_TRUE(camera->GetSceneObject()->ActiveSelf());
    ExpectNear(camera->GetTransform()->Position(),
               room->m_shelfs[0]->Position() + room->m_trophiesShelfOffset, "forced: at the shelf at once");
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ(room->ListenerCount(Win(0)), 1);
        EXPECT_EQ(room->ListenerCount(Lose(10)), 1);
        Tap(Win(0));
        // Sent before any frame has run, so the first pick is still on its way and has to win.
        Tap(Lose(10));
        EXPECT_EQ(room->m_clickedTrophyIndex, 0) << "a second pick while one is pending does nothing";
        // The zoom time is 0.5 seconds, so 1.1 seconds outlasts two such moves.
        Run(1.1f);
        ExpectNear(camera->GetTransform()->Position(),
                   Win(0)->GetTransform()->Position() + room->m_cameraOffset, "close to the pick");
        EXPECT_TRUE(restartScreen->GetSceneObject()->ActiveSelf());
        // The picked trophy stops listening while it is open, so tapping it again cannot start
        // another pick.
        EXPECT_EQ(room->ListenerCount(Win(0)), 0);
        EXPECT_FALSE(Lose(10)->GetSceneObject()->ActiveSelf());
        EXPECT_TRUE(Win(0)->GetSceneObject()->ActiveSelf()) << "the pick stays in view";
        restartScreen->OnBackButtonClick();
        Run(1.1f);
        EXPECT_FALSE(room->m_isTrophyOpen);
        EXPECT_TRUE(trophiesScreen->GetSceneObject()->ActiveSelf());
        EXPECT_FALSE(restartScreen->GetSceneObject()->ActiveSelf());
    }
    EXPECT_EQ(room->ListenerCount(Win(0)), 1);
    EXPECT_EQ(game->restarts, 0);
    // One accepted pick in each of the three rounds gives at least three recorded presses.
    size_t presses = 0;
    for (const std::string& entry : recording.Entries())
        if (entry.find("shelf_press_item") != std::string::npos &&
            entry.find("item_level=1") != std::string::npos)
            ++presses;
    EXPECT_GE(presses, 3u);
}

TEST_F(TrophyPickTest, AReplaySpendsItsCoinAndReplaysThePickedLevel)
{
    GameData::ReplayCoins()->SetValue(2);
    room->Show(true);
    Tap(Lose(10));
    Run(1.1f);
    EXPECT_TRUE(restartScreen->m_restartButton->ActiveSelf());
    // Stands for the answer of the replay offer. The coin is taken, the picked level is stored as
    // the one to restart, and the flow is restarted once.
    restartScreen->OnRestartResult(true);
    EXPECT_DOUBLE_EQ(GameData::ReplayCoins()->Value(), 1.0);
    EXPECT_EQ(GameData::RestartedLevelID, 10);
    EXPECT_TRUE(GameData::isShowLevelForce);
    EXPECT_EQ(game->restarts, 1);
}

TEST_F(TrophyPickTest, AReplayWithoutACoinIsRefused)
{
    GameData::ReplayCoins()->SetValue(0);
    room->Show(true);
    Tap(Win(0));
    Run(1.1f);
    EXPECT_FALSE(restartScreen->m_restartButton->ActiveSelf()) << "the offer has no replay button";
    // The result is sent although the button is hidden, to show that the coin is checked here too
    // and not just in the layout of the screen.
    restartScreen->OnRestartResult(true);
    EXPECT_DOUBLE_EQ(GameData::ReplayCoins()->Value(), 0.0);
    EXPECT_EQ(GameData::RestartedLevelID, -1);
    EXPECT_EQ(game->restarts, 0);
    // The refusal sends the camera back, which takes time, so the room is closed up again only
    // after these frames.
    Run(1.1f);
    EXPECT_FALSE(room->m_isTrophyOpen) << "back at the shelf";
}

TEST_F(TrophyPickTest, OpeningTheRoomFliesFromTheGameCameraThenShowsTheOverlay)
{
    // Level 10 has a stored trophy, so the room aims at its own shelf, 10 / 9 = 1.
    levelList.m_levelId = 10;
    // Without the force flag the camera starts at the game view and flies. The overlay must wait
    // until it arrives.
    room->Show(false);
    ExpectNear(camera->GetTransform()->Position(), gameCamera->GetTransform()->Position(),
               "starts at the game camera");
    EXPECT_FALSE(trophiesScreen->GetSceneObject()->ActiveSelf());
    Run(1.1f);
    EXPECT_EQ(room->CurrentShelfIndex(), 1);
    ExpectNear(camera->GetTransform()->Position(),
               room->m_shelfs[1]->Position() + room->m_trophiesShelfOffset, "at the level's shelf");
    EXPECT_TRUE(trophiesScreen->GetSceneObject()->ActiveSelf());

    trophiesScreen->ChangeShelf(0);
    Run(1.1f);
    ExpectNear(camera->GetTransform()->Position(),
               room->m_shelfs[0]->Position() + room->m_trophiesShelfOffset, "moved to the chosen shelf");
    // The overlay goes away at once, but the level flow restarts only after the camera has flown
    // back.
    trophiesScreen->OnPlayClick();
    EXPECT_FALSE(trophiesScreen->GetSceneObject()->ActiveSelf());
    Run(1.1f);
    EXPECT_EQ(game->restarts, 1);
}

// Follows a new trophy through its stages: a close-up, a ride with the camera to the shelf, the
// flight into its slot, and the return to the game. The run times are cut so that the checks fall
// between stages.
TEST_F(TrophyPickTest, TheNewTrophyIsPreviewedThenFliesToItsPlaceAndTheSceneReloads)
{
    levelList.m_levelId = 10;
    room->PreviewTrophy();
    Trophy* trophy = Lose(10);
    EXPECT_FALSE(trophy->IsActive) << "the previewed trophy ignores taps";
    // The offset grows with the shelf: shelf 1 takes it 1 + 1 = 2 times, so with -2 in z the
    // trophy stands 4 units in front of its slot.
    ExpectNear(trophy->GetTransform()->LocalPosition(), room->SlotPosition(10) + room->m_previewOffset * 2.f,
               "pulled forward by shelf 1's share");
    ExpectNear(camera->GetTransform()->Position(), trophy->GetTransform()->Position() + room->m_cameraOffset,
               "close up");
    Tap(trophy);
    EXPECT_FALSE(room->m_isTrophyOpen);

    // The overload without an index starts the flight of the previewed trophy; the one with an
    // index stores a record.
    room->UnlockTrophy();
    EXPECT_EQ(trophy->GetTransform()->Parent(), camera->GetTransform()) << "rides with the camera";
    Run(1.05f);
    EXPECT_EQ(trophy->GetTransform()->Parent(), room->m_shelfs[1].Get())
        << "back on its shelf when the camera arrives";
    EXPECT_EQ(game->restarts, 0);
    Run(1.f);
    ExpectNear(trophy->GetTransform()->LocalPosition(), trophy->DefaultPos(), "landed in its place");
    // A half turn can read as 180 or -180 degrees, so the sign is dropped.
    EXPECT_NEAR(std::fabs(trophy->GetTransform()->LocalEulerAngles().y), 180.f, 0.5f);
    Run(1.1f);
    EXPECT_EQ(game->restarts, 1) << "the room is left and the next level starts";
}

} // namespace
