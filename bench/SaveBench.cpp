/*
 * Measures what saving and loading cost for two payloads: a trophy of 10,000 vertices and a
 * player's save made of many small keys. The encode, decode and round-trip benchmarks stay in
 * memory within their timed loops, while the file and game save ones add the disk, so comparing
 * the two groups shows the share of file access. Test data is built before timing starts. The game
 * save benchmarks share the global state of DataStoreAge and GameData, so each sets the data path,
 * resets both and refills them before it measures.
 */
#include "core/save/DataStoreAge.h"
#include "core/save/SaveFile.h"
#include "core/save/SaveFormat.h"
#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{

// Gives every caller in the process the same temporary folder, since the static is initialised
// once, on the first call. The result is an empty string if the folder can't be created.
std::string BenchFolder()
{
    static const std::string folder = []
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "craftball-savebench-XXXXXX").string();
        // mkdtemp replaces the trailing X characters inside the buffer it is given and creates the
        // folder, so the pattern must be a writable string and holds the real path afterwards.
        return ::mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    return folder;
}

// Builds the same trophy on every call, so the write, read and codec benchmarks work on equal
// data. The values vary along the vertices: of 10,000, vertex 2,500 has f = 0.25, giving the
// colour (0.25, 0.75, 0.5, 1) and a third uv component of 0.25. With zero vertices the loop is
// skipped and nothing is divided.
TrophyViewData Model(int vertices)
{
    TrophyViewData trophy;
    trophy.colors.reserve(vertices);
    trophy.uvs.reserve(vertices);
    for (int i = 0; i < vertices; ++i)
    {
        const float f = static_cast<float>(i) / static_cast<float>(vertices);
        trophy.colors.emplace_back(engine::Color(f, 1 - f, 0.5f, 1));
        trophy.uvs.emplace_back(engine::Vector4(0.2f, 0.4f, f, 0.9f));
    }
    trophy.mainColor = "#FFAA00FF";
    trophy.tintColor = "#FFFFFFFF";
    trophy.diffuseColor = "#808080FF";
    trophy.levelName = "level_12";
    trophy.levelId = 12;
    trophy.starsCount = 4;
    return trophy;
}

// A save as a player has it after some levels: every game key, shop flags and progress of 60 items.
void FillSave()
{
    GameData::LeveIndex()->SetValue(42);
    GameData::Money()->SetValue(12345.5);
    // The results of this call and those below are dropped, so they count here only for what the
    // accessors do when called.
    GameData::ReplayCoins();
    GameData::ProgressDoneCount();
    GameData::OpenChestLevelIndex();
    GameData::UnlockedTrophies();
    GameData::LevelAttemptsCount();
    GameData::LastPlayedDayIndex();
    GameData::VibrateOn();
    GameData::IsInstagramSubscribed();
    GameData::RateUsShown();
    GameData::IsFirstInstall();
    GameData::TrophiesData();
    for (int i = 0; i < 60; ++i)
    {
        // Every third item is unlocked, 20 of the 60. With the progress values the loop sets 120
        // keys, mixing bool and float.
        DataStoreAge::SetData("ItemUnlockedItem" + std::to_string(i), i % 3 == 0);
        DataStoreAge::SetData("ProgressOfItem" + std::to_string(i), 0.25f);
    }
    // The value is wrapped in std::string so that SetData receives a string and not a character
    // pointer.
    for (const char* shop : {"Hammer", "Texture", "Color", "Pattern"})
        DataStoreAge::SetData(std::string("Shop") + shop + "Current", std::string("Item3"));
}

// Times encoding and writing the file together. The output buffer is new in each pass, so its
// allocation is timed too, unlike in BM_TrophyEncode, which keeps one buffer.
void BM_TrophyFileWrite(benchmark::State& state)
{
    engine::Console::SetEcho(false);
    const TrophyViewData trophy = Model(10'000);
    const std::string path = BenchFolder() + "/TrophybenchData.data";
    size_t bytes = 0;
    for (auto _ : state)
    {
        std::vector<uint8_t> out;
        std::string error;
        // A failed encode short-circuits the write, and either failure leaves its text in error.
        // SkipWithError doesn't leave the function: the current pass runs to its end and then the
        // loop stops.
        if (!SaveFormat::TryWriteTrophy(trophy, out, &error) || !SaveFile::Write(path, out, error))
            state.SkipWithError(error.c_str());
        bytes = out.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// Writes its own input file before the loop, so it can be run alone through a filter without
// BM_TrophyFileWrite having run first.
void BM_TrophyFileRead(benchmark::State& state)
{
    engine::Console::SetEcho(false);
    const std::string path = BenchFolder() + "/TrophybenchData.data";
    std::vector<uint8_t> written;
    std::string error;
    SaveFormat::TryWriteTrophy(Model(10'000), written, &error);
    SaveFile::Write(path, written, error);
    for (auto _ : state)
    {
        std::vector<uint8_t> bytes;
        TrophyViewData trophy;
        if (!engine::FileSystem::ReadFile(path, bytes) || !SaveFormat::TryReadTrophy(bytes, trophy, &error))
            state.SkipWithError("read failed");
        // Marks the decoded data as used, so that the compiler can't discard the work that
        // produced it.
        benchmark::DoNotOptimize(trophy.colors.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written.size()));
}

// Saves the same filled store over and over; nothing changes the data between passes.
void BM_GameSaveWrite(benchmark::State& state)
{
    engine::Console::SetEcho(false);
    engine::Application::SetPersistentDataPath(BenchFolder());
    DataStoreAge::ResetForTests();
    GameData::ResetForTests();
    FillSave();
    for (auto _ : state)
        if (!DataStoreAge::SaveData(true))
            state.SkipWithError("save failed");
    // SaveData reports only success or failure, so the size for the throughput figure comes from
    // reading the file back, outside the timed loop.
    std::vector<uint8_t> bytes;
    engine::FileSystem::ReadFile(DataStoreAge::DataPath(), bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_GameSaveRead(benchmark::State& state)
{
    engine::Console::SetEcho(false);
    engine::Application::SetPersistentDataPath(BenchFolder());
    DataStoreAge::ResetForTests();
    GameData::ResetForTests();
    FillSave();
    DataStoreAge::SaveData(true);
    std::vector<uint8_t> bytes;
    engine::FileSystem::ReadFile(DataStoreAge::DataPath(), bytes);
    for (auto _ : state)
    {
        // The reset is part of the timed work. It stands before the load so that a pass doesn't
        // begin with the data of the one before.
        DataStoreAge::ResetForTests();
        DataStoreAge::LoadData();
        benchmark::DoNotOptimize(DataStoreAge::IsDataLoaded());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Nanoseconds per copy of the bytes, the floor any codec of the same file is measured against.
double MemcpyNanoseconds(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> copy(bytes.size());
    constexpr int kRuns = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i)
    {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        // Makes the compiler assume that memory has been read, so it can't drop the repeated
        // copies as redundant.
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    // The average of the runs: 2,000,000 ns spent on 200 copies gives 10,000 ns per copy.
    return spent.count() / kRuns;
}

// In memory, no disk: what the codec itself costs.
void BM_TrophyEncode(benchmark::State& state)
{
    engine::Console::SetEcho(false);
    const TrophyViewData trophy = Model(10'000);
    std::vector<uint8_t> out;
    std::string error;
    for (auto _ : state)
    {
        if (!SaveFormat::TryWriteTrophy(trophy, out, &error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

// Encodes once up front, then decodes those bytes into a new trophy in each pass, so the growth of
// its arrays is included in the time.
void BM_TrophyDecode(benchmark::State& state)
{
    engine::Console::SetEcho(false);
    std::vector<uint8_t> bytes;
    std::string error;
    SaveFormat::TryWriteTrophy(Model(10'000), bytes, &error);
    for (auto _ : state)
    {
        TrophyViewData trophy;
        if (!SaveFormat::TryReadTrophy(bytes, trophy, &error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(trophy.colors.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Encode and decode together, with the ratio to a memcpy of the same bytes measured in the same run.
void BM_TrophyRoundTrip(benchmark::State& state)
{
    engine::Console::SetEcho(false);
    const TrophyViewData trophy = Model(10'000);
    std::vector<uint8_t> bytes;
    std::string error;
    for (auto _ : state)
    {
        TrophyViewData back;
        if (!SaveFormat::TryWriteTrophy(trophy, bytes, &error) ||
            !SaveFormat::TryReadTrophy(bytes, back, &error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(back.colors.data());
    }
    // Runs after the loop because it needs the encoded bytes, and there its own time stays out of
    // the benchmark's.
    const double memcpyNs = MemcpyNanoseconds(bytes);
    state.counters["memcpy_us"] = memcpyNs / 1000;
    // The rate flag divides by the timed seconds and the invert flag takes the reciprocal, leaving
    // the time per round trip over the time per copy. With 1,000 passes in 1 s and a 20,000 ns
    // copy, 0.02 becomes 50, meaning 50 times a memcpy.
    state.counters["x_memcpy"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * memcpyNs * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Takes the filled store through the codec without touching the disk in the loop, decoding into a
// separate Data object so that the source isn't overwritten.
void BM_GameSaveRoundTrip(benchmark::State& state)
{
    engine::Console::SetEcho(false);
    engine::Application::SetPersistentDataPath(BenchFolder());
    DataStoreAge::ResetForTests();
    GameData::ResetForTests();
    FillSave();
    const DataStoreAge::Data& data = DataStoreAge::CurrentData();
    std::vector<uint8_t> bytes;
    std::string error;
    for (auto _ : state)
    {
        DataStoreAge::Data back;
        if (!SaveFormat::TryWriteData(data, bytes, &error) || !SaveFormat::TryReadData(bytes, back, &error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(&back);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

} // namespace

// Benchmarks run in the order they are registered, so the in-memory ones come before those that
// use files.
BENCHMARK(BM_TrophyEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrophyDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrophyRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSaveRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrophyFileWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrophyFileRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSaveWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSaveRead)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
