/*
 * Loads, renames, deletes and writes trophy files in the save folder, against a fake shelf whose
 * levels are moon, star and sun. Tests put files there with WriteTrophy or WriteBytes, call
 * DataStoreAge::LoadTrophyData, and then compare the files left on disk, the records found by
 * level name and the unlocked counter. The shelf is handed over through a callback, so a test may
 * still change its levels, provided it does so before the load.
 */
#include "core/save/DataManager.h"
#include "core/save/SaveFormat.h"
#include "engine/object/SceneObject.h"

#include <gtest/gtest.h>

#include "SaveTestSupport.h"

using engine::LogLevel;

class TrophyFilesTest : public SaveTest
{
  protected:
    // Order matters here: the number in an older file name is a position in this list, so
    // Trophy0Data.data belongs to moon and Trophy1Data.data to star.
    TrophyFilesTest()
    {
        shelf.levels = {{"moon"}, {"star"}, {"sun"}};
        DataStoreAge::SetTrophyShelf([this] { return &shelf; });
    }

    // Everything except the stars and the level name is fixed, so two records built from equal
    // arguments compare equal as a whole.
    static TrophyViewData Trophy(int stars, const std::string& levelName = "")
    {
        TrophyViewData t;
        t.colors = {CustomVector4(engine::Color(1, 0.5f, 0, 1))};
        t.uvs = {CustomVector4(engine::Vector4(0, 0, 2, 3))};
        t.mainColor = "#FFFFFFFF";
        t.starsCount = stars;
        t.levelName = levelName;
        return t;
    }
    void WriteTrophy(const std::string& file, const TrophyViewData& t)
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(SaveFormat::TryWriteTrophy(t, bytes, nullptr));
        WriteBytes(file, bytes);
    }
    TrophyViewData ReadTrophy(const std::string& file) const
    {
        TrophyViewData t;
        std::string error;
        EXPECT_TRUE(SaveFormat::TryReadTrophy(Bytes(file), t, &error)) << file << ": " << error;
        return t;
    }
    int StarsOf(const std::string& levelName)
    {
        // -1 means that no record exists, which keeps a missing trophy apart from one with zero
        // stars.
        const auto t = DataStoreAge::GetTrophyViewData(levelName);
        return t ? t->starsCount : -1;
    }

    FakeShelf shelf;
};

TEST_F(TrophyFilesTest, AnIndexNamedFileMovesToItsLevelName)
{
    WriteTrophy("Trophy1Data.data", Trophy(3, "old"));
    ASSERT_TRUE(DataStoreAge::LoadTrophyData());
    EXPECT_EQ(Files(), (std::set<std::string>{"TrophystarData.data"}));
    TrophyViewData moved = ReadTrophy("TrophystarData.data");
    EXPECT_EQ(moved.levelName, "star");
    // Putting the old name back before comparing the whole record shows that the move changed the
    // level name and nothing else.
    moved.levelName = "old";
    EXPECT_EQ(moved, Trophy(3, "old"));
    EXPECT_EQ(StarsOf("star"), 3);
    EXPECT_EQ(GameData::UnlockedTrophies()->Value(), 1);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Info, "Loaded Data:star"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Info, "Saved Data:" + PathOf("TrophystarData.data")));
}

TEST_F(TrophyFilesTest, WithBothFilesTheOlderWinsAndReplacesTheCurrent)
{
    WriteTrophy("Trophy0Data.data", Trophy(5));
    // Both files belong to moon; the differing counts, 5 and 1, tell which one survived.
    WriteTrophy("TrophymoonData.data", Trophy(1));
    ASSERT_TRUE(DataStoreAge::LoadTrophyData());
    EXPECT_FALSE(Exists("Trophy0Data.data"));
    EXPECT_EQ(ReadTrophy("TrophymoonData.data").starsCount, 5);
    EXPECT_EQ(StarsOf("moon"), 5);
}

TEST_F(TrophyFilesTest, ATrophyOfALevelTheShelfNoLongerHasIsDeletedAndNotCounted)
{
    shelf.levels[2].accepts = false;
    WriteTrophy("TrophysunData.data", Trophy(2));
    WriteTrophy("TrophymoonData.data", Trophy(4));
    ASSERT_TRUE(DataStoreAge::LoadTrophyData());
    EXPECT_FALSE(Exists("TrophysunData.data"));
    EXPECT_TRUE(Exists("TrophymoonData.data"));
    EXPECT_EQ(StarsOf("sun"), -1);
    EXPECT_EQ(GameData::UnlockedTrophies()->Value(), 1);
}

TEST_F(TrophyFilesTest, AnOlderFileBelongsToTheLevelAtItsPositionNotToTheSlotThere)
{
    // The room lists its slots in any order: the slot at position 0 is the second level's.
    shelf.levels[0].shelfName = "star";
    shelf.levels[1].shelfName = "moon";
    WriteTrophy("Trophy0Data.data", Trophy(2));
    ASSERT_TRUE(DataStoreAge::LoadTrophyData());
    EXPECT_EQ(ReadTrophy("TrophymoonData.data").levelName, "moon");
    EXPECT_EQ(StarsOf("moon"), 2);
    EXPECT_EQ(StarsOf("star"), -1);
    EXPECT_FALSE(Exists("Trophy0Data.data"));
    EXPECT_FALSE(Exists("TrophystarData.data"));
}

TEST_F(TrophyFilesTest, AnUnreadableTrophyIsSkippedAndTheRestCount)
{
    WriteBytes("TrophymoonData.data", {0x00, 0x01, 0x02});
    WriteTrophy("TrophystarData.data", Trophy(2));
    ASSERT_TRUE(DataStoreAge::LoadTrophyData());
    EXPECT_EQ(GameData::UnlockedTrophies()->Value(), 1);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error,
                                     "[DataStoreAge] Cannot read trophy " + PathOf("TrophymoonData.data")));
    // The damaged file stays on disk, unlike the file of a level the shelf refuses, which is
    // deleted.
    EXPECT_TRUE(Exists("TrophymoonData.data"));
}

TEST_F(TrophyFilesTest, AFailedMigrationKeepsTheOlderFile)
{
    // The new name is taken by a folder: the write fails, and the only copy must stay.
    std::filesystem::create_directories(PathOf("TrophystarData.data-tmp/blocker"));
    WriteTrophy("Trophy1Data.data", Trophy(3));
    ASSERT_TRUE(DataStoreAge::LoadTrophyData());
    EXPECT_TRUE(Exists("Trophy1Data.data"));
    // Only the move on disk failed: the load still returns true and the record is available in
    // memory under star.
    EXPECT_EQ(StarsOf("star"), 3);
}

TEST_F(TrophyFilesTest, LevelIdsWithPathCharactersNameNoFile)
{
    for (const char* bad : {"../escape", "a/b", "a\\b", "..", ""})
        EXPECT_FALSE(DataStoreAge::IsSafeFileNamePart(bad)) << bad;
    EXPECT_TRUE(DataStoreAge::IsSafeFileNamePart("level_12 b"));

    shelf.levels = {{"../../outside"}};
    ASSERT_TRUE(DataStoreAge::LoadTrophyData());
    EXPECT_TRUE(world.Log().Contains(
        LogLevel::Error, "[DataStoreAge] The level id \"../../outside\" cannot name a trophy file"));
    // Saving refuses a bad level name by itself, without relying on an earlier load to have
    // rejected it.
    EXPECT_FALSE(DataStoreAge::SaveTrophyData(Trophy(1, "../x")));
    EXPECT_TRUE(Files().empty());
}

TEST_F(TrophyFilesTest, SetTrophyDataKeepsTheRecordAndWritesItsFile)
{
    GameData::SetTrophyData(Trophy(4, "sun"));
    // Reading the file straight after the call shows that setting a trophy writes it at once, with
    // no separate save.
    EXPECT_EQ(ReadTrophy("TrophysunData.data").starsCount, 4);
    EXPECT_EQ(GameData::GetTrophyData("sun")->starsCount, 4);
    EXPECT_EQ(GameData::GetTrophyData("moon"), nullptr);
}

TEST_F(TrophyFilesTest, LoadingWaitsForTheMainScenesShelf)
{
    WriteTrophy("TrophymoonData.data", Trophy(2));
    ITrophyShelf* available = nullptr;
    // The lambda captures available by reference, so the later assignment makes the shelf appear
    // without installing a new callback.
    DataStoreAge::SetTrophyShelf([&] { return available; });
    world.MakeScene("MainScene");
    engine::SceneObject::Create("DataManager")->AddComponent<DataManager>();
    world.Step(3);
    // While the shelf is null the load is put off quietly: three frames pass with neither a loaded
    // flag nor an error line.
    EXPECT_FALSE(DataStoreAge::IsTrophyDataLoaded());
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 0u);
    available = &shelf;
    world.Step(1);
    EXPECT_TRUE(DataStoreAge::IsTrophyDataLoaded());
    EXPECT_EQ(GameData::UnlockedTrophies()->Value(), 1);
}
