/*
 * Runs the real game executable over small made-up content folders and judges it by exit status
 * and printed output. RunOver writes the files, starts the process, collects its output and
 * deletes the folder again. The test expects a broken first scene to end the run with status 1,
 * and a broken later scene to do no harm.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace
{

// A status of -1 means the process couldn't be started or didn't exit normally, for example
// because a signal ended it.
struct RunResult
{
    int status = -1;
    std::string output;
};

// Runs the game headless over a content folder holding only the given files.
RunResult RunOver(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files)
{
    namespace fs = std::filesystem;
    // Clears what an interrupted earlier run may have left, so only the given files are present.
    fs::remove_all(folder);
    fs::create_directories(folder + "/content/Scenes");
    for (const auto& [name, text] : files)
        std::ofstream(folder + "/content/" + name, std::ios::binary) << text;
    // Standard error is merged into the pipe, so messages are found whichever stream they use. The
    // quotes keep a folder name with spaces in one piece.
    const std::string command = std::string(CRAFTBALL_EXECUTABLE) + " --headless --frames 5 --content-dir '" +
                                folder + "/content' --data-dir '" + folder + "/data' 2>&1";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    // Reads to the end before pclose, so the game can't stall on a full pipe or lose its reader.
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove_all(folder);
    return result;
}

} // namespace

TEST(FirstScene, ABrokenFirstSceneEndsTheRunWithItsErrorAndAFailingStatus)
{
    const std::string list = R"(["Start", "Later"])";
    // Each row spoils only the first scene, Start. The binary row gives its length of 7 because
    // the text begins with a zero byte, which would otherwise end it at once.
    struct Row
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* error;
    } rows[] = {
        {"truncated",
         {{"Scenes/BuildList.json", list}, {"Scenes/Start.json", R"({ "objects": [ { "name": )"}},
         "Scenes/Start.json is not valid JSON"},
        {"empty",
         {{"Scenes/BuildList.json", list}, {"Scenes/Start.json", ""}},
         "Scenes/Start.json is not valid JSON"},
        {"binary",
         {{"Scenes/BuildList.json", list}, {"Scenes/Start.json", std::string("\x00\xFF\x10 PNG", 7)}},
         "Scenes/Start.json is not valid JSON"},
        {"wrong shape",
         {{"Scenes/BuildList.json", list}, {"Scenes/Start.json", R"({ "objects": { "a": 1 } })"}},
         "Scenes/Start.json: \"objects\" must be a list of objects"},
        {"not an object",
         {{"Scenes/BuildList.json", list}, {"Scenes/Start.json", "[1, 2]"}},
         "a document must be a JSON object"},
        {"missing", {{"Scenes/BuildList.json", list}}, "Scene 'Start': can't read"},
    };
    // The process id keeps test processes running side by side out of each other's folder.
    const std::string base = ::testing::TempDir() + "craftball-first-scene-" + std::to_string(::getpid());
    for (const Row& row : rows)
    {
        const RunResult run = RunOver(base, row.files);
        EXPECT_EQ(run.status, 1) << row.name << "\n" << run.output;
        EXPECT_NE(run.output.find(row.error), std::string::npos) << row.name << "\n" << run.output;
        EXPECT_NE(run.output.find("Scene Start did not load completely; quitting"), std::string::npos)
            << row.name << "\n"
            << run.output;
    }
    // A first scene that loads runs its frames and ends well, even when a later one is broken.
    const RunResult good = RunOver(base, {{"Scenes/BuildList.json", list},
                                          {"Scenes/Start.json", R"({ "objects": [ { "name": "a" } ] })"},
                                          {"Scenes/Later.json", "{"}});
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("Quitting after 5 frames"), std::string::npos) << good.output;
}
