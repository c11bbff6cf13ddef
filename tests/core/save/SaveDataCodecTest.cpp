#include "core/save/SaveDataCodec.h"
#include "core/save/SaveFormat.h"
#include "engine/serialization/NrbfBytes.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

struct SaveCase
{
    const char* name;
    DataStoreAge::Data (*make)();
    bool direct; // false: only the graph lays it out
};

DataStoreAge::Data EveryKind()
{
    DataStoreAge::Data data;
    data.dict.Set("LevelIndex", std::make_shared<EventNumber<int>>(3));
    data.dict.Set("Money", std::make_shared<EventNumber<double>>(2.5));
    data.dict.Set("LastPlayedDayIndex", std::make_shared<EventNumber<int64_t>>(-7));
    data.dict.Set("Vibrate", std::make_shared<EventNumber<bool>>(true));
    data.dict.Set("ItemUnlockedHammer", true);
    data.dict.Set("ProgressOfHammer", 0.5f);
    data.dict.Set("ShopHammerCurrent", std::string("Gold"));
    data.dict.Set("TrophiesData", std::make_shared<TrophyList>());
    return data;
}

// As a player's save is after some levels: every kind many times over, in the order the game adds them.
DataStoreAge::Data PlayersSave()
{
    DataStoreAge::Data data = EveryKind();
    data.dict.Set("ReplayCoins", std::make_shared<EventNumber<int>>(0));
    data.dict.Set("Bonus", std::make_shared<EventNumber<double>>(std::numeric_limits<double>::quiet_NaN()));
    for (int i = 0; i < 60; ++i)
    {
        data.dict.Set("ItemUnlockedItem" + std::to_string(i), i % 3 == 0);
        data.dict.Set("ProgressOfItem" + std::to_string(i), 0.25f * static_cast<float>(i));
    }
    for (const char* shop : {"Hammer", "Texture", "Color", "Pattern"})
        data.dict.Set(std::string("Shop") + shop + "Current", std::string("Item3"));
    return data;
}

// Texts empty in every mix (one shared string), nulls of each kind, one evented value under two keys,
// two empty trophy lists (one shared empty array), texts that are not UTF-8.
DataStoreAge::Data Sharing()
{
    DataStoreAge::Data data;
    const auto shared = std::make_shared<EventNumber<int>>(5);
    data.dict.Set("a", std::string());
    data.dict.Set("b", std::string());
    data.dict.Set("", std::string("x"));
    data.dict.Set("c", std::string());
    data.dict.Set("first", shared);
    data.dict.Set("null", std::monostate());
    data.dict.Set("nullNumber", std::shared_ptr<EventNumber<bool>>());
    data.dict.Set("nullList", std::shared_ptr<TrophyList>());
    data.dict.Set("again", shared);
    data.dict.Set("list1", std::make_shared<TrophyList>());
    data.dict.Set("money", std::make_shared<EventNumber<double>>(1));
    data.dict.Set("list2", std::make_shared<TrophyList>());
    data.dict.Set("\xFFkey", std::string("caf\xC3"));
    return data;
}

// Removed keys leave slots the next adds reuse; a table emptied keeps its bucket count.
DataStoreAge::Data Removals()
{
    DataStoreAge::Data data = EveryKind();
    data.dict.Remove("Money");
    data.dict.Remove("Vibrate");
    data.dict.Set("New", 1.5f);
    return data;
}

DataStoreAge::Data Emptied()
{
    DataStoreAge::Data data;
    data.dict.Set("gone", true);
    data.dict.Remove("gone");
    return data;
}

DataStoreAge::Data OlderTrophies()
{
    DataStoreAge::Data data = EveryKind();
    TrophyViewData trophy;
    trophy.colors = {CustomVector4(engine::Color(1, 0, 0, 1))};
    trophy.levelName = "level_1";
    data.dict.Set("TrophiesData", std::make_shared<TrophyList>(TrophyList{trophy}));
    return data;
}

// A record by the bytes the graph writes of it.
std::vector<uint8_t> Bytes(const DataStoreAge::Data& data)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(SaveFormat::TryWriteDataThroughGraph(data, bytes, nullptr));
    return bytes;
}

class SaveDataCodecTest : public ::testing::TestWithParam<SaveCase>
{
  protected:
    engine::testing::World world;
};

TEST_P(SaveDataCodecTest, WritesTheGraphWritersBytes)
{
    const DataStoreAge::Data data = GetParam().make();
    std::vector<uint8_t> direct;
    std::vector<uint8_t> graph;
    std::string error;
    EXPECT_EQ(SaveDataCodec::TryWrite(data, direct), GetParam().direct);
    ASSERT_TRUE(SaveFormat::TryWriteData(data, direct, &error)) << error;
    ASSERT_TRUE(SaveFormat::TryWriteDataThroughGraph(data, graph, &error)) << error;
    if (direct != graph)
    {
        EXPECT_EQ(NrbfHex(direct), NrbfHex(graph));
    }

    // It reads back, straight or through the graph, to a record that writes the same bytes again.
    DataStoreAge::Data fast;
    DataStoreAge::Data slow;
    EXPECT_EQ(SaveDataCodec::TryRead(direct, fast), GetParam().direct);
    ASSERT_TRUE(SaveFormat::TryReadData(direct, fast, &error)) << error;
    ASSERT_TRUE(SaveFormat::TryReadDataThroughGraph(direct, slow, &error)) << error;
    EXPECT_EQ(Bytes(fast), direct);
    EXPECT_EQ(Bytes(slow), direct);
}

// Whatever a damaged save holds, it reads as the graph reader alone reads it: the direct path takes
// only its own exact bytes and hands everything else on.
TEST(SaveDataCodec, DamagedFilesReadAsTheGraphReaderReadsThem)
{
    engine::testing::World world;
    std::vector<uint8_t> good;
    DataStoreAge::Data data = EveryKind();
    data.dict.Set("empty", std::string());
    data.dict.Set("again", std::string());
    data.dict.Set("none", std::monostate());
    ASSERT_TRUE(SaveDataCodec::TryWrite(data, good));
    std::vector<std::vector<uint8_t>> damaged;
    for (size_t size = 0; size < good.size(); ++size)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    for (size_t at = 0; at < good.size(); ++at)
        for (uint8_t value : {uint8_t(0x00), uint8_t(0x01), uint8_t(0x7F), uint8_t(0xFF)})
        {
            std::vector<uint8_t> changed = good;
            if (changed[at] == value)
                continue;
            changed[at] = value;
            damaged.push_back(std::move(changed));
        }
    int accepted = 0;
    for (const std::vector<uint8_t>& bytes : damaged)
    {
        DataStoreAge::Data viaReader;
        DataStoreAge::Data viaGraph;
        const bool read = SaveFormat::TryReadData(bytes, viaReader, nullptr);
        const bool graphRead = SaveFormat::TryReadDataThroughGraph(bytes, viaGraph, nullptr);
        ASSERT_EQ(read, graphRead) << NrbfHex(bytes);
        EXPECT_EQ(Bytes(viaReader), Bytes(viaGraph)) << NrbfHex(bytes);
        accepted += read ? 1 : 0;
    }
    // Changed numbers and flags still read; the rest are refused.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, static_cast<int>(damaged.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Records, SaveDataCodecTest,
    ::testing::Values(SaveCase{"Empty", [] { return DataStoreAge::Data(); }, true},
                      SaveCase{"EveryKind", EveryKind, true}, SaveCase{"PlayersSave", PlayersSave, true},
                      SaveCase{"Sharing", Sharing, true}, SaveCase{"Removals", Removals, true},
                      SaveCase{"Emptied", Emptied, true}, SaveCase{"OlderTrophies", OlderTrophies, false}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

} // namespace
