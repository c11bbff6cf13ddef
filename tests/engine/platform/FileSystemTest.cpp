/*
 * Exercises the file helpers on a real directory: atomic writes, text and byte reads, rename,
 * remove, folder creation and path joining. The fixture owns a fresh temporary folder per test, so
 * tests share no files and leftovers go when the fixture is destroyed. The tests check the
 * returned flag together with the state left on disk, because a failed call must also leave old
 * data intact. The join test is pure string work and runs without the fixture.
 */
#include "engine/platform/FileSystem.h"

#include "engine/platform/PlatformTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace engine;

namespace
{
class FileSystemTest : public ::testing::Test
{
  protected:
    // With an empty folder path, Join would turn "save.data" into a relative name in the working
    // directory, so a fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }

    std::string PathOf(const std::string& name) const { return FileSystem::Join(folder.Path(), name); }

    static std::string Read(const std::string& path)
    {
        std::string text;
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed read is
        // recorded and the caller still gets a string to compare.
        EXPECT_TRUE(FileSystem::ReadTextFile(path, text)) << path;
        return text;
    }

    engine::testing::PlatformTestFolder folder;
};
} // namespace

TEST_F(FileSystemTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind)
{
    const std::string path = PathOf("save.data");
    // The lengths go 5, 14, 1 characters: the last write is shorter than the one before, so old
    // bytes left behind the new end would show up in the comparison.
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(path, "first"));
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(path, "second, longer"));
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(path, "3"));
    EXPECT_EQ(Read(path), "3");
    EXPECT_FALSE(FileSystem::Exists(path + FileSystem::TemporarySuffix));
    // Counting the directory entries also catches a leftover under some name other than the
    // expected suffix.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(FileSystemTest, BytesRoundTripIncludingZerosAndEmptyFiles)
{
    // The zeros would cut the data short if it were handled as a C string, and 10 and 13 would
    // change under newline translation.
    const std::vector<uint8_t> bytes = {0, 1, 0, 255, 10, 13, 0};
    const std::string path = PathOf("bytes.bin");
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, bytes));
    // The buffer starts with two bytes so that a read which appended instead of replacing would
    // fail the comparison.
    std::vector<uint8_t> back = {9, 9};
    ASSERT_TRUE(FileSystem::ReadFile(path, back));
    EXPECT_EQ(back, bytes);

    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, {}));
    ASSERT_TRUE(FileSystem::ReadFile(path, back));
    EXPECT_TRUE(back.empty());
}

TEST_F(FileSystemTest, ReadingWhatIsNotAFileFailsWithEmptyResult)
{
    // A folder exists but has no readable content, so it must fail just as a missing path does.
    // Both outputs start non-empty to prove that a failed read clears them.
    for (const std::string& path : {PathOf("missing"), folder.Path()})
    {
        std::string text = "stale";
        std::vector<uint8_t> bytes = {1};
        EXPECT_FALSE(FileSystem::ReadTextFile(path, text)) << path;
        EXPECT_FALSE(FileSystem::ReadFile(path, bytes)) << path;
        EXPECT_TRUE(text.empty());
        EXPECT_TRUE(bytes.empty());
    }
}

TEST_F(FileSystemTest, FailedAtomicWriteKeepsTheOldFileAndCleansUp)
{
    struct Row
    {
        const char* name;
        // Sets up the obstacle for its row below the given folder.
        std::function<std::string(const std::string& folder)> prepare; // returns the target path
        const char* errorStep;
    };
    const Row rows[] = {
        {"temporary path blocked by a folder",
         [](const std::string& f)
         {
             const std::string target = FileSystem::Join(f, "blocked.data");
             EXPECT_TRUE(FileSystem::WriteTextFileAtomic(target, "old"));
             // The folder has a child, so it can neither be opened as the temporary file nor be
             // cleared away by a plain non-recursive remove.
             std::filesystem::create_directories(target + FileSystem::TemporarySuffix + "/inside");
             return target;
         },
         "Cannot create"},
        {"target is a folder that cannot be replaced",
         [](const std::string& f)
         {
             const std::string target = FileSystem::Join(f, "folder.data");
             // Here the temporary file can be written, and the failure comes later, when it should
             // take the place of a folder with content.
             std::filesystem::create_directories(target + "/inside");
             return target;
         },
         "Cannot replace"},
        {"folder missing",
         [](const std::string& f) { return FileSystem::Join(f, "no/such/folder/file.data"); },
         "Cannot create"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string target = row.prepare(folder.Path());
        std::string oldText;
        // True for the first row alone, where "old" was written. For the folder and the missing
        // path the read fails and oldText stays empty, and the same must hold after the failed
        // write.
        const bool hadFile = FileSystem::ReadTextFile(target, oldText);

        std::string error;
        EXPECT_FALSE(FileSystem::WriteTextFileAtomic(target, "new", &error));
        EXPECT_NE(error.find(row.errorStep), std::string::npos) << error;
        EXPECT_NE(error.find(target), std::string::npos) << error;

        std::string nowText;
        EXPECT_EQ(FileSystem::ReadTextFile(target, nowText), hadFile);
        EXPECT_EQ(nowText, oldText);
        // In the first row the obstacle itself sits under the temporary name, so the leftover
        // check applies where no such folder was planted.
        if (!std::filesystem::is_directory(target + FileSystem::TemporarySuffix))
        {
            EXPECT_FALSE(FileSystem::Exists(target + FileSystem::TemporarySuffix));
        }
    }
}

TEST_F(FileSystemTest, RemoveRenameAndCreateDirectories)
{
    const std::string a = PathOf("a.txt");
    const std::string b = PathOf("b.txt");
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(a, "A"));
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(b, "B"));
    // The target already exists with "B"; renaming must replace it, so b then reads "A".
    EXPECT_TRUE(FileSystem::Rename(a, b));
    EXPECT_FALSE(FileSystem::Exists(a));
    EXPECT_EQ(Read(b), "A");

    std::string error;
    // The first rename moved a away, so this one has no source, and the error must name that path.
    EXPECT_FALSE(FileSystem::Rename(a, b, &error));
    EXPECT_NE(error.find(a), std::string::npos) << error;

    EXPECT_TRUE(FileSystem::Remove(b));
    EXPECT_FALSE(FileSystem::Exists(b));
    EXPECT_TRUE(FileSystem::Remove(b)) << "removing what is not there leaves nothing there";

    const std::string nested = PathOf("x/y/z");
    EXPECT_TRUE(FileSystem::CreateDirectories(nested));
    // The second call finds the folders already there, which counts as success.
    EXPECT_TRUE(FileSystem::CreateDirectories(nested));
    EXPECT_FALSE(FileSystem::Remove(PathOf("x"), &error)) << "a folder with content is not removed";
    EXPECT_TRUE(FileSystem::Exists(nested));

    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(a, "file"));
    // A regular file stands in the way, both as the wanted folder itself and as a parent of it.
    EXPECT_FALSE(FileSystem::CreateDirectories(a, &error));
    EXPECT_FALSE(FileSystem::CreateDirectories(FileSystem::Join(a, "below"), &error));
}

TEST(FileSystemJoin, PutsExactlyOneSeparatorBetweenParts)
{
    // An empty part adds no separator, so "" with "file" stays relative instead of becoming
    // "/file", while a lone "/" is kept as the root.
    struct Row
    {
        const char* a;
        const char* b;
        const char* joined;
    } rows[] = {
        {"dir", "file", "dir/file"},   {"dir/", "file", "dir/file"}, {"dir", "/file", "dir/file"},
        {"dir/", "/file", "dir/file"}, {"", "file", "file"},         {"dir", "", "dir"},
        {"/", "file", "/file"},        {"a/b", "c/d", "a/b/c/d"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FileSystem::Join(r.a, r.b), r.joined) << r.a << " + " << r.b;
}
