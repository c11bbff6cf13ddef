/*
 * Checks when the save store writes GameData.data, what marks it as changed, and how it gets over
 * missing, damaged or leftover files. Tests change values through GameData or SetData, then save
 * by calling SaveData, by stepping past the periodic check or by pausing the engine, and read the
 * file back through SaveFormat. Restart separates one run from the next: after it, the first
 * getter loads from disk instead of answering from memory. Tests that need the periodic or pause
 * save add a DataManager; the others drive the store directly.
 */
#include "core/save/DataStoreAge.h"
#include "core/save/DataManager.h"
#include "core/save/SaveFormat.h"
#include "engine/frame/Engine.h"
#include "engine/object/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SaveTestSupport.h"

using engine::LogLevel;

namespace
{

constexpr const char* kAlreadyLoaded = "Data Loaded Don't need load more time!";

// The component does its loading as it is added, so callers can look at the log straight
// afterwards without stepping the world.
DataManager* AddDataManager()
{
    return engine::SceneObject::Create("DataManager")->AddComponent<DataManager>();
}

} // namespace

class DataStoreAgeTest : public SaveTest
{
  protected:
    // The save file as a record; fails the test when it does not read.
    DataStoreAge::Data OnDisk() const
    {
        DataStoreAge::Data data;
        std::string error;
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // record. After a failure here the caller gets whatever was read so far.
        EXPECT_TRUE(SaveFormat::TryReadData(Bytes("GameData.data"), data, &error)) << error;
        return data;
    }
    int LevelOnDisk() const
    {
        const DataStoreAge::Data data = OnDisk();
        const auto* value = data.dict.Find("LevelIndex");
        // The result is -1 when the key is absent, which no test stores as a level. A value of
        // another kind makes std::get throw.
        return value ? std::get<std::shared_ptr<EventNumber<int>>>(*value)->Value() : -1;
    }
    // A save on disk holding the level index, made by an earlier run.
    void EarlierRun(int level)
    {
        GameData::LeveIndex()->SetValue(level);
        // Forced, so the file is written whether or not the store counts as changed.
        ASSERT_TRUE(DataStoreAge::SaveData(true));
        Restart();
    }
};

TEST_F(DataStoreAgeTest, FirstStartStoresDefaultsAndTheFirstCheckWritesThem)
{
    world.MakeScene("MainScene");
    AddDataManager();
    EXPECT_FALSE(world.Log().Contains("Loaded Data:"));
    EXPECT_TRUE(GameData::VibrateOn()->Value());
    EXPECT_EQ(GameData::LevelAttemptsCount()->Value(), 1);
    EXPECT_TRUE(DataStoreAge::CurrentData().dict.ContainsKey("Vibrate"));
    // Nothing was set here: storing the defaults on first read is enough to mark the store as
    // changed.
    EXPECT_TRUE(DataStoreAge::IsDataChanged());

    world.Step(20); // a third of a second: no check yet
    EXPECT_FALSE(Exists("GameData.data"));
    // The check comes every 30 steps. The 20 steps above stop short of it, and these 15 bring the
    // total to 35, past the first one.
    world.Step(15);
    ASSERT_TRUE(Exists("GameData.data"));
    EXPECT_FALSE(DataStoreAge::IsDataChanged());
    EXPECT_TRUE(world.Log().Contains(LogLevel::Info, "Saved Data:" + PathOf("GameData.data")));
    const DataStoreAge::Data disk = OnDisk();
    EXPECT_TRUE(disk.dict.ContainsKey("Vibrate"));
    EXPECT_TRUE(disk.dict.ContainsKey("LevelAttemptsCount"));
    // The exact set of files also shows that no temporary or backup file is left behind.
    EXPECT_EQ(Files(), (std::set<std::string>{"GameData.data"}));
}

// SetValue changes the number inside the stored object without telling the store, so the periodic
// check sees nothing to write. The pause save writes regardless of the mark.
TEST_F(DataStoreAgeTest, AnEventedChangeAloneWaitsForThePauseSave)
{
    EarlierRun(2);
    world.MakeScene("MainScene");
    AddDataManager();
    GameData::LeveIndex()->SetValue(5);
    EXPECT_FALSE(DataStoreAge::IsDataChanged());

    world.Step(120); // four checks with nothing dirty
    EXPECT_EQ(LevelOnDisk(), 2);

    engine::Engine::SetPaused(true);
    // No step lies between the pause and this read: the save is finished before SetPaused returns.
    EXPECT_EQ(LevelOnDisk(), 5);
    EXPECT_FALSE(DataStoreAge::IsDataChanged());
    engine::Engine::SetPaused(false);
}

TEST_F(DataStoreAgeTest, ADirtyKeyCarriesEventedChangesWithTheNextCheck)
{
    EarlierRun(2);
    world.MakeScene("MainScene");
    AddDataManager();
    GameData::LeveIndex()->SetValue(6);
    // Storing an object marks the store as changed, and a save writes the whole record. Level 6,
    // which had not marked anything, therefore goes to disk with this key at the check on step 30.
    DataStoreAge::SetData("NoThankCount", std::make_shared<EventNumber<int>>(1));
    world.Step(31);
    EXPECT_EQ(LevelOnDisk(), 6);
}

TEST_F(DataStoreAgeTest, ForcedSaveWritesAClean)
{
    EarlierRun(2);
    GameData::LeveIndex()->SetValue(9);
    // Skipping a save because nothing changed still returns true; the result alone does not tell
    // that a file was written.
    EXPECT_TRUE(DataStoreAge::SaveData(false));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Info, "Nothing Data Change! Not Save!"));
    EXPECT_EQ(LevelOnDisk(), 2);

    EXPECT_TRUE(DataStoreAge::SaveData(true));
    EXPECT_EQ(LevelOnDisk(), 9);
}

// Each row performs one action on a store that has just been saved and says whether that action
// marks it as changed.
TEST_F(DataStoreAgeTest, DirtyRules)
{
    struct Row
    {
        const char* what;
        std::function<void()> action;
        bool dirty;
    };
    const std::vector<Row> rows = {
        {"first read stores the default", [] { GameData::OpenChestLevelIndex(); }, true},
        {"a later read", [] { GameData::LeveIndex(); }, false},
        {"an evented change", [] { GameData::Money()->SetValue(40); }, false},
        {"a new key", [] { DataStoreAge::SetData("ItemUnlockedHat", true); }, true},
        {"a replaced value",
         [] { DataStoreAge::SetData("LevelIndex", std::make_shared<EventNumber<int>>(1)); }, true},
        {"a plain read of a stored bool", [] { DataStoreAge::GetData("ItemUnlockedHat", false); }, false},
    };
    // These keys must exist before the rows run, so that the reads and the evented change do not
    // store a default. OpenChestLevelIndex is left out on purpose, since its row needs a first
    // read.
    GameData::LeveIndex();
    GameData::Money();
    DataStoreAge::SetData("ItemUnlockedHat", false);
    for (const Row& row : rows)
    {
        // A forced save clears the mark left by the setup or by the previous row.
        ASSERT_TRUE(DataStoreAge::SaveData(true));
        row.action();
        EXPECT_EQ(DataStoreAge::IsDataChanged(), row.dirty) << row.what;
    }
}

TEST_F(DataStoreAgeTest, ReferenceKindsAreTheStoredObjects)
{
    const auto money = GameData::Money();
    money->SetValue(12.5);
    EXPECT_EQ(DataStoreAge::GetData("Money", std::make_shared<EventNumber<double>>(0))->Value(), 12.5);
    // Comparing shared pointers compares addresses, so this shows that the stored object itself
    // comes back, not an equal copy or the default passed in.
    EXPECT_EQ(DataStoreAge::GetData("Money", std::make_shared<EventNumber<double>>(0)), money);
    DataStoreAge::SetData("Nothing", std::monostate());
    // A stored null counts as present: it comes back as a null pointer, and the default is not
    // used. Callers of reference kinds have to expect that.
    EXPECT_EQ(DataStoreAge::GetData<std::shared_ptr<TrophyList>>("Nothing", std::make_shared<TrophyList>()),
              nullptr);
}

TEST_F(DataStoreAgeTest, AValueOfAnotherKindIsLoggedAndReplacedByTheDefault)
{
    DataStoreAge::SetData("LevelIndex", true);
    // Clears the mark set by the line above, so the change seen further down can only come from
    // the replacement.
    ASSERT_TRUE(DataStoreAge::SaveData(true));
    EXPECT_EQ(GameData::LeveIndex()->Value(), 0);
    EXPECT_TRUE(world.Log().Contains(
        LogLevel::Error,
        "[DataStoreAge] LevelIndex holds a Boolean, not a EventNumber<Int32>: replaced by the default"));
    EXPECT_TRUE(DataStoreAge::IsDataChanged());
    // The default 7 is ignored, because the first read already stored its own replacement object
    // under the key.
    EXPECT_EQ(DataStoreAge::GetData("LevelIndex", std::make_shared<EventNumber<int>>(7)),
              GameData::LeveIndex());
}

TEST_F(DataStoreAgeTest, ReloadingTheMainSceneLoadsNothingTwice)
{
    FakeShelf shelf;
    shelf.levels = {{"a"}};
    DataStoreAge::SetTrophyShelf([&] { return &shelf; });
    world.MakeScene("MainScene");
    AddDataManager();
    EXPECT_EQ(world.Log().Count(LogLevel::Warning), 0u);
    AddDataManager();
    const std::vector<std::string> warnings = world.Log().Texts(LogLevel::Warning);
    // The first manager logs no warning; the second logs this text exactly twice and loads nothing
    // again.
    EXPECT_EQ(warnings, (std::vector<std::string>{kAlreadyLoaded, kAlreadyLoaded}));
}

// Puts a short record over the start of a longer file and leaves the old tail in place. The reader
// must stop at the end of the record, so one key comes back and none of the forty.
TEST_F(DataStoreAgeTest, AShorterSaveReadsBackShorter)
{
    for (int i = 0; i < 40; ++i)
        DataStoreAge::SetData("ItemUnlocked" + std::to_string(i), true);
    ASSERT_TRUE(DataStoreAge::SaveData(true));
    const size_t longSize = Bytes("GameData.data").size();
    Restart();
    // Cut the record down to one key, written over the longer file.
    std::vector<uint8_t> shorter;
    DataStoreAge::Data one;
    one.dict.Set("LevelIndex", std::make_shared<EventNumber<int>>(4));
    ASSERT_TRUE(SaveFormat::TryWriteData(one, shorter, nullptr));
    std::vector<uint8_t> overwritten = Bytes("GameData.data");
    // The copy below writes into the longer buffer without growing it, so it needs the short
    // record to fit.
    ASSERT_GT(longSize, shorter.size());
    std::copy(shorter.begin(), shorter.end(), overwritten.begin());
    WriteBytes("GameData.data", overwritten);
    EXPECT_EQ(GameData::LeveIndex()->Value(), 4);
    EXPECT_EQ(DataStoreAge::CurrentData().dict.Count(), 1u);
}

TEST_F(DataStoreAgeTest, ASaveFailingHalfWayKeepsThePreviousFileAndStaysDirty)
{
    EarlierRun(3);
    world.MakeScene("MainScene");
    AddDataManager();
    const std::vector<uint8_t> good = Bytes("GameData.data");
    // A folder where the temporary file goes makes the write fail after nothing of the old file moved.
    std::filesystem::create_directory(PathOf("GameData.data-tmp"));
    // With something inside, the folder cannot be removed the way a single file or an empty folder
    // can, so the save stays blocked.
    std::filesystem::create_directory(PathOf("GameData.data-tmp/blocker"));
    GameData::LeveIndex()->SetValue(8);
    engine::Engine::SetPaused(true);
    engine::Engine::SetPaused(false);
    EXPECT_TRUE(
        world.Log().Contains(LogLevel::Error, "[DataStoreAge] Saving " + PathOf("GameData.data") + " error"));
    EXPECT_EQ(Bytes("GameData.data"), good);
    // The evented change did not set this mark. It is there because the pause save failed, and it
    // makes the periodic check try again.
    EXPECT_TRUE(DataStoreAge::IsDataChanged());

    // The periodic check tries again once the way is clear.
    world.Step(31);
    EXPECT_EQ(LevelOnDisk(), 3);
    std::filesystem::remove_all(PathOf("GameData.data-tmp"));
    world.Step(31);
    EXPECT_EQ(LevelOnDisk(), 8);
    EXPECT_FALSE(DataStoreAge::IsDataChanged());
    EXPECT_EQ(Files(), (std::set<std::string>{"GameData.data"}));
}

TEST_F(DataStoreAgeTest, DamagedSavesNeverCrashAndNeverLoseTheGoodOne)
{
    for (int i = 0; i < 12; ++i)
        DataStoreAge::SetData("ProgressOf" + std::to_string(i), 0.25f * static_cast<float>(i));
    EarlierRun(7);
    const std::vector<uint8_t> good = Bytes("GameData.data");

    std::vector<std::vector<uint8_t>> damaged;
    // Cuts the file at every seventh length, starting with an empty file, then flips the lowest or
    // highest bit of every fifth byte. A file of 100 bytes would give 15 cuts and 40 flips.
    for (size_t length = 0; length < good.size(); length += 7)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    for (size_t at = 0; at < good.size(); at += 5)
        for (uint8_t bit : {0x01, 0x80})
        {
            damaged.push_back(good);
            damaged.back()[at] ^= bit;
        }

    for (const std::vector<uint8_t>& bytes : damaged)
    {
        Restart();
        // A file set aside in an earlier round would otherwise be compared with this round's
        // bytes.
        std::filesystem::remove(PathOf("GameData.data.corrupt"));
        WriteBytes("GameData.data", bytes);
        WriteBytes("GameData.data-bak", good);
        world.Log().Clear();
        DataStoreAge::LoadData();
        const int level = GameData::LeveIndex()->Value();
        // Not all damage is noticed: a flipped bit inside a stored number still reads, only with
        // another value. The level is therefore compared only when the load reported a failure.
        if (world.Log().Contains("Cannot read"))
        {
            // Unreadable: kept aside byte for byte, and the backup stands in.
            EXPECT_EQ(Bytes("GameData.data.corrupt"), bytes);
            EXPECT_EQ(level, 7);
            EXPECT_FALSE(world.Log().Contains("Loaded Default Data!"));
        }
        // Whatever was read, a save afterwards leaves one readable file.
        ASSERT_TRUE(DataStoreAge::SaveData(true));
        DataStoreAge::Data check;
        EXPECT_TRUE(SaveFormat::TryReadData(Bytes("GameData.data"), check, nullptr));
        EXPECT_FALSE(Exists("GameData.data-bak"));
    }
}

// The junk is moved, not copied: its bytes turn up under the .corrupt name and GameData.data is
// gone. No new file appears until something saves.
TEST_F(DataStoreAgeTest, AnUnreadableSaveWithoutBackupStartsFromDefaultsAndIsKeptAside)
{
    const std::vector<uint8_t> junk = {0x00, 0x01, 0x00, 0x00};
    WriteBytes("GameData.data", junk);
    EXPECT_EQ(GameData::LeveIndex()->Value(), 0);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Info, "Loaded Default Data!"));
    EXPECT_EQ(Bytes("GameData.data.corrupt"), junk);
    EXPECT_FALSE(Exists("GameData.data"));
}

// Only the backup exists, as if the good file had been moved aside and nothing had taken its
// place. Loading moves it back under its own name and logs the recovery as an error, though the
// level survives.
TEST_F(DataStoreAgeTest, ALoneBackupIsTakenBack)
{
    EarlierRun(4);
    std::filesystem::rename(PathOf("GameData.data"), PathOf("GameData.data-bak"));
    EXPECT_EQ(GameData::LeveIndex()->Value(), 4);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "[DataStoreAge] Recover " + PathOf("GameData.data")));
    EXPECT_EQ(Files(), (std::set<std::string>{"GameData.data"}));
}

// Loading ignores the temporary file and reads level 4 from the real one; the next save replaces
// the leftover and clears it away.
TEST_F(DataStoreAgeTest, ALeftoverTemporaryFileIsReplaced)
{
    EarlierRun(4);
    WriteBytes("GameData.data-tmp", {0x00, 0x01});
    EXPECT_EQ(GameData::LeveIndex()->Value(), 4);
    ASSERT_TRUE(DataStoreAge::SaveData(true));
    EXPECT_EQ(Files(), (std::set<std::string>{"GameData.data"}));
}

TEST_F(DataStoreAgeTest, DeleteAllForgetsTheSaveAndItsFiles)
{
    EarlierRun(4);
    WriteBytes("TrophyaData.data", {1});
    WriteBytes("GameData.data-bak", {1});
    WriteBytes("notes.txt", {1});
    // Loads the record, so that DeleteAll has values in memory to forget as well as files to
    // delete.
    GameData::LeveIndex();
    DataStoreAge::DeleteAll();
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "Deleted Data:" + PathOf("GameData.data")));
    // The trophy file and the backup go together with the save, while a file the store does not
    // own stays.
    EXPECT_EQ(Files(), (std::set<std::string>{"notes.txt"}));
    EXPECT_EQ(DataStoreAge::CurrentData().dict.Count(), 0u);
}
