/*
 * Checks that a stored game survives damaged files, failing file operations and a process that
 * dies halfway through a save. A hook on FileSystem sees each operation with its path and lets it
 * through (0), fails it with an errno code or throws Killed. Tests lay files in the folder, call
 * Restart to drop the state in memory, load and save, then compare the level, the log and the
 * names left in the folder. The hook is global and some of its lambdas refer to locals, so it must
 * be cleared before those go away.
 */
#include "core/save/DataStoreAge.h"
#include "core/save/SaveFormat.h"
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "SaveTestSupport.h"

using engine::FileSystem;
using engine::LogLevel;

namespace
{

// Thrown by the file system hook to stop a save where a kill would.
struct Killed
{
};

struct Step
{
    FileSystem::Operation operation;
    std::string path;
};

class SaveProtocolTest : public SaveTest
{
  protected:
    // A failed ASSERT leaves a test early, past its own clearing of the hook; without this the
    // hook would outlive the locals it refers to and reach the next test.
    ~SaveProtocolTest() override { FileSystem::SetOperationHook(nullptr); }

    // The save of a run that reached the given level, as its bytes.
    std::vector<uint8_t> SaveOfLevel(int level)
    {
        GameData::LeveIndex()->SetValue(level);
        EXPECT_TRUE(DataStoreAge::SaveData(true));
        std::vector<uint8_t> bytes = Bytes("GameData.data");
        Restart();
        std::filesystem::remove(PathOf("GameData.data"));
        return bytes;
    }
    // Loads the save on first use after a Restart, so it also serves as the load where a test does
    // not call LoadData.
    int Level() { return GameData::LeveIndex()->Value(); }
    std::string FolderOfSaves() const
    {
        return std::filesystem::path(PathOf("GameData.data")).parent_path().string();
    }

    // Every file operation of one forced save.
    std::vector<Step> StepsOfASave(int level)
    {
        std::vector<Step> steps;
        FileSystem::SetOperationHook(
            [&](FileSystem::Operation operation, const std::string& path)
            {
                steps.push_back({operation, path});
                return 0;
            });
        GameData::LeveIndex()->SetValue(level);
        EXPECT_TRUE(DataStoreAge::SaveData(true));
        FileSystem::SetOperationHook(nullptr);
        return steps;
    }
};

const std::vector<uint8_t> kJunk = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF};
const std::vector<uint8_t> kOtherJunk = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01};

} // namespace

TEST_F(SaveProtocolTest, StartsFromWhatTheFolderHolds)
{
    const std::vector<uint8_t> five = SaveOfLevel(5);
    const std::vector<uint8_t> six = SaveOfLevel(6);
    // Builds a hook that fails one kind of operation on one path with the given errno and lets the
    // rest pass. The returned lambda holds copies, since it is called after failOn has returned.
    const auto failOn = [this](FileSystem::Operation op, const std::string& name, int code)
    {
        return [=, path = PathOf(name)](FileSystem::Operation o, const std::string& p)
        { return o == op && p == path ? code : 0; };
    };
    using FileList = std::vector<std::pair<std::string, std::vector<uint8_t>>>;
    // In the first four rows a stored file cannot be read or moved aside, so the run starts at
    // level 0 and refuses to save, because writing could replace something still good. In the
    // other five the load finds a usable file or has moved the damaged ones away, and saving goes
    // on. The backup stands in for a damaged save, while a whole temporary file wins over the
    // backup: level 6, not 5.
    struct Row
    {
        const char* name;
        FileList files;
        FileSystem::OperationHook hook;
        int level;                   // after loading
        bool saves;                  // whether a save of this run writes
        std::set<std::string> after; // the folder after that save
        std::string logged;          // an error line of the load, after what it tells happened
    } rows[] = {
        {"permission denied on the save",
         {{"GameData.data", five}},
         failOn(FileSystem::Operation::Read, "GameData.data", EACCES),
         0,
         false,
         {"GameData.data"},
         "Permission denied); left in place, this run starts from defaults and does not save"},
        {"a passing read error",
         {{"GameData.data", five}},
         failOn(FileSystem::Operation::Read, "GameData.data", EIO),
         0,
         false,
         {"GameData.data"},
         "Input/output error); left in place"},
        {"damaged save, backup denied",
         {{"GameData.data", kJunk}, {"GameData.data-bak", five}},
         failOn(FileSystem::Operation::Read, "GameData.data-bak", EACCES),
         0,
         false,
         {"GameData.data.corrupt", "GameData.data-bak"},
         "Cannot open " + PathOf("GameData.data-bak")},
        {"damaged save that cannot be moved aside",
         {{"GameData.data", kJunk}},
         failOn(FileSystem::Operation::Rename, "GameData.data", EROFS),
         0,
         false,
         {"GameData.data"},
         "nor move it aside (Cannot rename " + PathOf("GameData.data") + " to " +
             PathOf("GameData.data.corrupt") + ": Read-only file system); this run does not save"},
        {"damaged save, good backup",
         {{"GameData.data", kJunk}, {"GameData.data-bak", five}},
         nullptr,
         5,
         true,
         {"GameData.data", "GameData.data.corrupt"},
         "; kept as " + PathOf("GameData.data.corrupt")},
        {"both damaged",
         {{"GameData.data", kJunk}, {"GameData.data-bak", kOtherJunk}},
         nullptr,
         0,
         true,
         {"GameData.data", "GameData.data.corrupt", "GameData.data-bak.corrupt"},
         "; kept as " + PathOf("GameData.data-bak.corrupt")},
        {"a lone temporary file of a killed first save",
         {{"GameData.data-tmp", five}},
         nullptr,
         5,
         true,
         {"GameData.data"},
         "Recover " + PathOf("GameData.data") + " from " + PathOf("GameData.data-tmp")},
        {"temporary and backup of a second save killed between its moves",
         {{"GameData.data-tmp", six}, {"GameData.data-bak", five}},
         nullptr,
         6,
         true,
         {"GameData.data"},
         "Recover " + PathOf("GameData.data") + " from " + PathOf("GameData.data-tmp")},
        {"a damaged temporary file beside a backup",
         {{"GameData.data-tmp", kJunk}, {"GameData.data-bak", five}},
         nullptr,
         5,
         true,
         {"GameData.data", "GameData.data.corrupt"},
         "; kept as " + PathOf("GameData.data.corrupt")},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Restart();
        for (const std::string& name : Files())
            std::filesystem::remove(PathOf(name));
        for (const auto& [name, bytes] : row.files)
            WriteBytes(name, bytes);
        // Set after the files are laid down, so it only meets the load and the save under test.
        // The log is cleared here for the same reason.
        FileSystem::SetOperationHook(row.hook);
        world.Log().Clear();
        DataStoreAge::LoadData();
        EXPECT_EQ(Level(), row.level);
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, row.logged)) << row.logged;
        // "kept as" is said of a file only once it is there.
        EXPECT_EQ(world.Log().Contains("kept as"), row.after.count("GameData.data.corrupt") > 0);
        GameData::LeveIndex()->SetValue(9);
        EXPECT_EQ(DataStoreAge::SaveData(true), row.saves);
        FileSystem::SetOperationHook(nullptr);
        // A successful save leaves no temporary file and no backup behind; beside the save itself
        // only the damaged files kept aside remain.
        EXPECT_EQ(Files(), row.after);
        if (!row.saves)
        {
            // Nothing stored was replaced: the next run whose reads succeed finds the files as they were.
            for (const auto& [name, bytes] : row.files)
            {
                // A file moved aside is no longer there under its old name: in the row with the
                // backup denied, GameData.data has become GameData.data.corrupt and only the
                // backup is compared.
                if (row.after.count(name))
                {
                    EXPECT_EQ(Bytes(name), bytes) << name;
                }
            }
            EXPECT_TRUE(world.Log().Contains(LogLevel::Error,
                                             "[DataStoreAge] Not saving " + PathOf("GameData.data")));
        }
    }
}

TEST_F(SaveProtocolTest, DamagedFilesAreKeptUnderNamesOfTheirOwnAndLoggedOnceMoved)
{
    // The second round swaps the contents and finds the first names taken, so its files get the
    // ending -2: kJunk sits in GameData.data.corrupt from round one and in
    // GameData.data-bak.corrupt-2 from round two.
    for (const auto& [save, backup] : {std::pair{kJunk, kOtherJunk}, std::pair{kOtherJunk, kJunk}})
    {
        Restart();
        WriteBytes("GameData.data", save);
        WriteBytes("GameData.data-bak", backup);
        DataStoreAge::LoadData();
        EXPECT_EQ(Level(), 0);
        ASSERT_TRUE(DataStoreAge::SaveData(true));
    }
    EXPECT_EQ(Files(),
              (std::set<std::string>{"GameData.data", "GameData.data.corrupt", "GameData.data.corrupt-2",
                                     "GameData.data-bak.corrupt", "GameData.data-bak.corrupt-2"}));
    EXPECT_EQ(Bytes("GameData.data.corrupt"), kJunk);
    EXPECT_EQ(Bytes("GameData.data.corrupt-2"), kOtherJunk);
    EXPECT_EQ(Bytes("GameData.data-bak.corrupt"), kOtherJunk);
    EXPECT_EQ(Bytes("GameData.data-bak.corrupt-2"), kJunk);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "; kept as " + PathOf("GameData.data-bak.corrupt-2")));
}

TEST_F(SaveProtocolTest, EveryRenameOfASaveIsFollowedByAFolderSync)
{
    // A save must already exist, or there would be no move to the backup and fewer than three
    // renames.
    const std::vector<uint8_t> five = SaveOfLevel(5);
    WriteBytes("GameData.data", five);
    DataStoreAge::LoadData();
    const std::vector<Step> steps = StepsOfASave(6);
    int renames = 0;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        if (steps[i].operation != FileSystem::Operation::Rename)
            continue;
        ++renames;
        // Guards the reads of steps[i + 1] below. A rename can be lost in a power cut until its
        // folder is synced, so the sync has to be the very next step.
        ASSERT_LT(i + 1, steps.size()) << steps[i].path;
        EXPECT_EQ(steps[i + 1].operation, FileSystem::Operation::SyncFolder)
            << "after renaming " << steps[i].path;
        EXPECT_EQ(steps[i + 1].path, FolderOfSaves());
    }
    // The temporary file into place, the save to its backup, the temporary file to the save.
    EXPECT_EQ(renames, 3);
}

TEST_F(SaveProtocolTest, AKillAtAnyStepOfASaveLosesNothing)
{
    for (const bool first : {true, false})
    {
        // Count the steps of this kind of save once, then kill it before each of them in turn.
        const std::vector<uint8_t> five = SaveOfLevel(5);
        for (const std::string& name : Files())
            std::filesystem::remove(PathOf(name));
        if (!first)
            WriteBytes("GameData.data", five);
        DataStoreAge::LoadData();
        // Recorded from the same starting files as the loop below uses, so that a step number
        // means the same operation in both.
        const std::vector<Step> steps = StepsOfASave(6);
        // The new content is whole once the temporary file has its name; the old one is gone from the
        // save's name once the save has moved to the backup.
        const auto indexOf = [&](const std::string& renamed)
        {
            for (size_t i = 0; i < steps.size(); ++i)
                if (steps[i].operation == FileSystem::Operation::Rename && steps[i].path == renamed)
                    return i;
            ADD_FAILURE() << "no rename of " << renamed;
            return steps.size();
        };
        const size_t whole = indexOf(PathOf("GameData.data-tmp") + FileSystem::TemporarySuffix);
        // A first save has no old content to move, so a whole temporary file is enough to recover
        // the new level. In a second save GameData.data still holds level 5 and is preferred until
        // it has been renamed.
        const size_t moved = first ? whole : indexOf(PathOf("GameData.data"));
        for (size_t kill = 0; kill < steps.size(); ++kill)
        {
            SCOPED_TRACE((first ? "first save, killed before step " : "second save, killed before step ") +
                         std::to_string(kill));
            Restart();
            for (const std::string& name : Files())
                std::filesystem::remove(PathOf(name));
            if (!first)
                WriteBytes("GameData.data", five);
            DataStoreAge::LoadData();
            GameData::LeveIndex()->SetValue(6);
            size_t step = 0;
            FileSystem::SetOperationHook(
                [&](FileSystem::Operation, const std::string&) -> int
                {
                    // Counting starts at 0 and the throw comes in place of the operation, so with
                    // kill equal to moved the rename has not happened and the old level is
                    // expected; from moved + 1 on it is 6.
                    if (step++ == kill)
                        throw Killed();
                    return 0;
                });
            EXPECT_THROW(DataStoreAge::SaveData(true), Killed);
            FileSystem::SetOperationHook(nullptr);

            // Drops what the broken save left in memory, so the level below comes from the files
            // alone.
            Restart();
            EXPECT_EQ(Level(), kill > moved ? 6 : (first ? 0 : 5));
            // The next save also has to clear away the temporary files and backups left by the
            // kill, wherever it struck.
            ASSERT_TRUE(DataStoreAge::SaveData(true));
            EXPECT_EQ(Files(), (std::set<std::string>{"GameData.data"}));
        }
    }
}
