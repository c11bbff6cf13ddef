/*
 * Takes the preference store through its cycle of setting typed values, saving them, forgetting
 * them and loading them again, including damaged files and failed saves. Store and data path are
 * static state shared by the whole process, so the fixture resets both around each test and
 * directs the data path to a temporary folder. Changes live in memory until Save, and Load
 * replaces what is in memory with the file's content. Console captures check which problems are
 * logged and that ordinary loads stay silent.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Console.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlatformTestFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>

using namespace engine;

namespace
{
class PreferencesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        Preferences::ResetForTests();
        Application::ResetForTests();
        // Several tests call Save without a Load before it. Their file then goes to this data
        // path, the same folder that FilePath builds on.
        Application::SetPersistentDataPath(folder.Path());
    }
    void TearDown() override
    {
        // Runs before the folder member is destroyed, so the static state is reset while the
        // directory still exists.
        Preferences::ResetForTests();
        Application::ResetForTests();
    }

    std::string FilePath() const { return FileSystem::Join(folder.Path(), Preferences::FileName); }

    // What a new process sees: memory forgotten, the file read again.
    bool Restart()
    {
        Preferences::ResetForTests();
        // The result is that of Load: false for a corrupt file and also for a readable one with
        // skipped entries.
        return Preferences::Load(folder.Path());
    }

    void WriteFile(const std::string& text) const
    {
        // Replaces the store's file behind its back, which lets a test present content that Save
        // would not produce. Memory is untouched until the next Load.
        ASSERT_TRUE(FileSystem::WriteTextFileAtomic(FilePath(), text));
    }

    engine::testing::PlatformTestFolder folder;
};

constexpr float FloatMax = std::numeric_limits<float>::max();
// The smallest positive float; a conversion to text with too few digits or a flush to zero would
// lose it.
constexpr float FloatDenormal = std::numeric_limits<float>::denorm_min();
} // namespace

TEST_F(PreferencesTest, ValuesAndKindsSurviveARestartWithFloatsBitExact)
{
    ASSERT_TRUE(Preferences::Load(folder.Path()));
    const float floats[] = {0.1f, 1.0f / 3.0f, -0.0f, FloatDenormal, FloatMax, -1e-30f, INFINITY, -INFINITY};
    for (size_t i = 0; i < std::size(floats); ++i)
        Preferences::SetFloat("f" + std::to_string(i), floats[i]);
    // NaN is kept out of the array because it is checked with isnan, not by its bits: the stored
    // text need not preserve which NaN it was.
    Preferences::SetFloat("nan", std::nanf(""));
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (size_t i = 0; i < std::size(ints); ++i)
        Preferences::SetInt("i" + std::to_string(i), ints[i]);
    // These cover the empty string, characters that JSON must escape, multi-byte UTF-8, and "1.5",
    // which looks like a number but must come back as a string.
    const std::string strings[] = {"", "plain", "quote \" backslash \\ newline \n tab \t",
                                   "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "1.5"};
    for (size_t i = 0; i < std::size(strings); ++i)
        Preferences::SetString("s" + std::to_string(i), strings[i]);
    ASSERT_TRUE(Preferences::Save());

    // The capture starts after the save, so the empty log checked below speaks for the reload.
    ConsoleCapture capture;
    ASSERT_TRUE(Restart());
    EXPECT_TRUE(capture.Entries().empty());
    for (size_t i = 0; i < std::size(floats); ++i)
    {
        const std::string key = "f" + std::to_string(i);
        // Since -0.0f == 0.0f is true, a plain comparison would miss a lost sign. The bit patterns
        // 0x80000000 and 0x00000000 do differ.
        EXPECT_EQ(std::bit_cast<uint32_t>(Preferences::GetFloat(key, 7.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << key;
        // The key exists but holds a float, so asking for an int gives the default 7, which shows
        // that the kind survived along with the value.
        EXPECT_EQ(Preferences::GetInt(key, 7), 7) << key;
    }
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    for (size_t i = 0; i < std::size(ints); ++i)
    {
        const std::string key = "i" + std::to_string(i);
        EXPECT_EQ(Preferences::GetInt(key, 7), ints[i]) << key;
        EXPECT_EQ(Preferences::GetFloat(key, 7.0f), 7.0f) << key;
    }
    for (size_t i = 0; i < std::size(strings); ++i)
    {
        const std::string key = "s" + std::to_string(i);
        EXPECT_EQ(Preferences::GetString(key, "default"), strings[i]) << key;
        EXPECT_EQ(Preferences::GetFloat(key, 7.0f), 7.0f) << key;
    }
}

TEST_F(PreferencesTest, StoredFormatIsStable)
{
    // The keys are set in byte order as well ('_' is 95, 'l' is 108, so "__music" comes before
    // "_last"), and the expected text lists them in that order.
    Preferences::SetInt("__launch_count__", 3);
    Preferences::SetFloat("__music_volume__", 0.1f);
    Preferences::SetString("_last_active_ts_", "1700000000.25");
    ASSERT_TRUE(Preferences::Save());
    std::string text;
    ASSERT_TRUE(FileSystem::ReadTextFile(FilePath(), text));
    // Ints are stored as JSON numbers but floats as text. The text is the short form "0.1", where
    // the same float widened to double would print as 0.10000000149011612. Text also leaves room
    // for infinities and NaN, which JSON numbers cannot express.
    EXPECT_EQ(text, "{\n"
                    "  \"__launch_count__\": {\n    \"t\": \"int\",\n    \"v\": 3\n  },\n"
                    "  \"__music_volume__\": {\n    \"t\": \"float\",\n    \"v\": \"0.1\"\n  },\n"
                    "  \"_last_active_ts_\": {\n    \"t\": \"string\",\n    \"v\": \"1700000000.25\"\n  }\n"
                    "}\n");
}

TEST_F(PreferencesTest, ReadingAnotherKindAnswersTheDefaultAndSettingReplacesTheKind)
{
    Preferences::SetInt("n", 5);
    // No conversion takes place between kinds: the stored 5 is not offered as 5.0 or "5".
    EXPECT_EQ(Preferences::GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(Preferences::GetString("n", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("absent", -4), -4);
    EXPECT_EQ(Preferences::GetInt("absent"), 0);
    EXPECT_EQ(Preferences::GetFloat("absent"), 0.0f);
    EXPECT_EQ(Preferences::GetString("absent"), "");

    // A key holds one value of one kind. Setting a string drops the int, so GetInt falls back to
    // its default even though the text is "5".
    Preferences::SetString("n", "5");
    EXPECT_EQ(Preferences::GetInt("n", -1), -1);
    EXPECT_EQ(Preferences::GetString("n"), "5");
    Preferences::SetFloat("n", 5.0f);
    EXPECT_EQ(Preferences::GetString("n", "d"), "d");
    EXPECT_EQ(Preferences::GetFloat("n"), 5.0f);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFileAtTheNextSave)
{
    Preferences::SetInt("a", 1);
    Preferences::SetString("b", "two");
    Preferences::SetFloat("c", 3.0f);
    Preferences::DeleteKey("a");
    // Deleting an unknown key must leave the other entries alone.
    Preferences::DeleteKey("never set");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save());

    ASSERT_TRUE(Restart());
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetString("b"), "two");

    // This clears memory only. The restart that follows reads the file saved earlier, so "c" is
    // back; after the second DeleteAll is saved, the keys stay gone.
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    ASSERT_TRUE(Restart()) << "not saved yet: the file still has the values";
    EXPECT_TRUE(Preferences::HasKey("c"));

    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
}

TEST_F(PreferencesTest, AStaleTemporaryFileFromAnInterruptedSaveIsIgnoredAndReplaced)
{
    Preferences::SetInt("level", 7);
    ASSERT_TRUE(Preferences::Save());
    // A save that died after writing half of its temporary file.
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(FilePath() + FileSystem::TemporarySuffix,
                                                "{\"level\": {\"t\": \"in"));

    // Load reads the final name and never takes the half-written temporary in its place, so the
    // last completed save counts.
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Preferences::GetInt("level"), 7);

    // The next save has to write over the stale temporary and then move it to the final name,
    // which is why nothing is left under the suffix.
    Preferences::SetInt("level", 8);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(FileSystem::Exists(FilePath() + FileSystem::TemporarySuffix));
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Preferences::GetInt("level"), 8);
}

TEST_F(PreferencesTest, AFailedSaveIsLoggedAndLeavesThePreviousFileReadable)
{
    Preferences::SetInt("level", 7);
    ASSERT_TRUE(Preferences::Save());
    // Runs as root here, so a read-only folder would not stop the write: a folder in the way of the
    // temporary file fails it the same way.
    std::filesystem::create_directories(FilePath() + FileSystem::TemporarySuffix + "/x");

    // Memory now holds 8 while the file holds 7. The restart below drops the 8, so reading 7
    // proves that the failed save did not touch the file.
    Preferences::SetInt("level", 8);
    ConsoleCapture capture;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Preferences] Saving " + FilePath() + " failed"));

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Preferences::GetInt("level"), 7);
}

TEST_F(PreferencesTest, ACorruptFileIsLoggedKeptAsideAndGivesAnEmptyStore)
{
    // An empty file, an object without its closing brace, valid JSON whose top level is an array
    // or a string, and raw bytes. The last string needs its explicit length of 10, because its
    // first byte is zero and would otherwise end it.
    const std::string corrupt[] = {"", "{\"level\": {\"t\": \"int\", \"v\": 7}", "[1, 2]", "\"text\"",
                                   std::string("\x00\xFF garbage", 10)};
    for (const std::string& text : corrupt)
    {
        SCOPED_TRACE(text);
        WriteFile(text);
        // Put in memory before the load to show that a failed Load also empties the store instead
        // of keeping old values.
        Preferences::SetInt("from before", 1);
        ConsoleCapture capture;
        EXPECT_FALSE(Preferences::Load(folder.Path()));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Preferences] Corrupt file " + FilePath()));
        EXPECT_FALSE(Preferences::HasKey("from before"));
        EXPECT_FALSE(FileSystem::Exists(FilePath()));
        std::string aside;
        // The bad file is moved, not copied, and its bytes are unchanged. The loop reuses the same
        // name, so each round also shows that an earlier copy set aside is replaced.
        ASSERT_TRUE(FileSystem::ReadTextFile(FilePath() + Preferences::CorruptSuffix, aside));
        EXPECT_EQ(aside, text);

        // After a corrupt load the store must remain usable: a save creates a new file under the
        // normal name.
        Preferences::SetInt("after", 2);
        ASSERT_TRUE(Preferences::Save());
        ASSERT_TRUE(Restart());
        EXPECT_EQ(Preferences::GetInt("after"), 2);
    }
}

TEST_F(PreferencesTest, BadEntriesAreWarnedAboutAndSkippedWhileGoodOnesLoad)
{
    // 4294967296 is 2^32, which would become 0 if cut to 32 bits, so it must be refused rather
    // than truncated. A float given as a JSON number is accepted although Save writes floats as
    // text; a string given as a number is not.
    WriteFile(R"({
        "good": {"t": "int", "v": 1},
        "too big": {"t": "int", "v": 4294967296},
        "fraction": {"t": "int", "v": 1.5},
        "unknown kind": {"t": "bool", "v": true},
        "no value": {"t": "string"},
        "not an object": 5,
        "float text": {"t": "float", "v": "abc"},
        "float number": {"t": "float", "v": 0.5},
        "string number": {"t": "string", "v": 3}
    })");
    ConsoleCapture capture;
    // False here means that something was skipped, not that nothing was loaded: the good entries
    // are available afterwards.
    EXPECT_FALSE(Preferences::Load(folder.Path()));
    EXPECT_EQ(Preferences::GetInt("good"), 1);
    EXPECT_EQ(Preferences::GetFloat("float number"), 0.5f);
    for (const char* key :
         {"too big", "fraction", "unknown kind", "no value", "not an object", "float text", "string number"})
    {
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, std::string("Skipping entry \"") + key + "\""))
            << key;
    }
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    // Single bad entries do not make the file corrupt, so it is not set aside, and the log has
    // warnings but no error.
    EXPECT_FALSE(FileSystem::Exists(FilePath() + Preferences::CorruptSuffix));
}

TEST_F(PreferencesTest, AMissingFileGivesAnEmptyStoreSilently)
{
    Preferences::SetInt("from before", 1);
    ConsoleCapture capture;
    // The folder "fresh" does not exist yet. That is the normal state of a first start, so Load
    // succeeds, but it still forgets the earlier values.
    EXPECT_TRUE(Preferences::Load(FileSystem::Join(folder.Path(), "fresh")));
    EXPECT_FALSE(Preferences::HasKey("from before"));
    EXPECT_TRUE(capture.Entries().empty());

    Preferences::SetInt("k", 1);
    ASSERT_TRUE(Preferences::Save()) << "the folder of Load is created by Save";
    EXPECT_TRUE(
        FileSystem::Exists(FileSystem::Join(folder.Path(), std::string("fresh/") + Preferences::FileName)));
}

TEST_F(PreferencesTest, WithoutAFolderThePersistentDataFolderIsUsed)
{
    // No Load precedes the Save here, so the store must take its folder from the application path,
    // and create it.
    const std::string data = FileSystem::Join(folder.Path(), "data-dir");
    Application::SetPersistentDataPath(data);
    Preferences::SetInt("k", 4);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(FileSystem::Exists(FileSystem::Join(data, Preferences::FileName)));
    // Only the preferences are reset. The application path stays set, so the empty folder name
    // leads Load to the same file.
    Preferences::ResetForTests();
    ASSERT_TRUE(Preferences::Load(""));
    EXPECT_EQ(Preferences::GetInt("k"), 4);
}

TEST_F(PreferencesTest, InvalidUtf8IsSavedWithReplacementCharacters)
{
    // The literal is split because a hex escape takes in following hex digits: "\xFFb" would be
    // read as one escape.
    Preferences::SetString("bad", "a\xFF"
                                  "b");
    Preferences::SetInt("other", 1);
    ConsoleCapture capture;
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not valid UTF-8"));
    ASSERT_TRUE(Restart());
    // The single bad byte becomes U+FFFD, which is EF BF BD in UTF-8, so the 3-byte string comes
    // back with 5 bytes. The rest of the store is saved normally.
    EXPECT_EQ(Preferences::GetString("bad"), "a\xEF\xBF\xBD"
                                             "b");
    EXPECT_EQ(Preferences::GetInt("other"), 1);
}
