/*
 * Holds the direct trophy codec to the general graph writer and reader: for a table of records
 * both must give the same bytes, and both readers must get the same record from them. The
 * parameterised test takes its input from Cases, while the last test damages one good file in many
 * ways and expects SaveFormat::TryReadTrophy to agree with the graph reader on each result.
 * Records are compared by serialising them again, through the graph writer and not through the
 * codec.
 */
#include "core/save/TrophyCodec.h"
#include "core/save/SaveFormat.h"
#include "engine/serialization/NrbfBytes.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace
{

TrophyViewData Model(size_t colors, size_t uvs)
{
    TrophyViewData t;
    // With no colours the loop does not run, so nothing is divided by zero. Two colours give f = 0
    // and 0.5. The uvs carry their index as a component, which makes a wrong order show.
    for (size_t i = 0; i < colors; ++i)
    {
        const float f = static_cast<float>(i) / static_cast<float>(colors);
        t.colors.emplace_back(engine::Color(f, 1 - f, 0.5f, 1));
    }
    for (size_t i = 0; i < uvs; ++i)
        t.uvs.emplace_back(engine::Vector4(0.2f, -0.4f, static_cast<float>(i), 0.9f));
    t.mainColor = "#FFAA00FF";
    t.tintColor = "#FFFFFFFF";
    t.diffuseColor = "#808080FF";
    t.patternId = 7;
    t.patternAngle = 45.5f;
    t.levelName = "level_12";
    t.levelId = 12;
    t.starsCount = 3;
    t.isLevelSuccess = true;
    return t;
}

struct TrophyCase
{
    const char* name;
    TrophyViewData trophy;
};

TrophyViewData With(TrophyViewData t, void (*change)(TrophyViewData&))
{
    change(t);
    return t;
}

// The records the game writes and the shapes where the layout changes: no vertices, one list empty,
// list capacities met exactly and overrun (null runs of one, of a byte and of a 32-bit count), texts
// empty in every mix (one shared string), texts that are not UTF-8, floats of every kind.
std::vector<TrophyCase> Cases()
{
    // A list's capacity starts at 4 and doubles, and the unused slots form the null run. 4 and 8
    // items fill it exactly, 7 and 15 leave one slot, 513 grows to 1024 and leaves 511, too many
    // for a byte, while 300 grows to 512 and leaves 212, which still fits.
    return {
        {"Empty", TrophyViewData()},
        {"FewVertices", Model(2, 2)},
        {"OnlyColors", Model(3, 0)},
        {"OnlyUvs", Model(0, 5)},
        {"FullCapacity", Model(4, 8)},
        {"OneUnusedSlot", Model(7, 15)},
        {"NullRunOverAByte", Model(513, 300)},
        {"TenThousandVertices", Model(10'000, 10'000)},
        {"EmptyTextsMixed", With(Model(1, 1),
                                 [](TrophyViewData& t)
                                 {
                                     // mainColor is the first empty text and gets the string
                                     // record; the other two refer back to it across the filled
                                     // tintColor.
                                     t.mainColor.clear();
                                     t.diffuseColor.clear();
                                     t.levelName.clear();
                                 })},
        {"OnlyLastTextEmpty", With(Model(1, 1), [](TrophyViewData& t) { t.levelName.clear(); })},
        {"TextsNotUtf8", With(Model(1, 1),
                              [](TrophyViewData& t)
                              {
                                  // 0xFF cannot occur in UTF-8, and the 0xC3 below opens a
                                  // two-byte character that never gets its second byte.
                                  t.mainColor = "\xFF#12";
                                  t.levelName = "caf\xC3";
                              })},
        {"TextsUnicodeAndLong", With(Model(1, 1),
                                     [](TrophyViewData& t)
                                     {
                                         t.levelName = "\xE2\x98\x85 level";
                                         // 300 bytes need a two-byte length prefix, as each byte
                                         // of the prefix holds only 7 bits (up to 127).
                                         t.tintColor = std::string(300, 'x');
                                     })},
        {"OddNumbers", With(Model(2, 1),
                            [](TrophyViewData& t)
                            {
                                // NaN differs from itself and -0 equals 0 under ==, so only a
                                // comparison of bits can check these; 1e-40 is below the smallest
                                // normal float.
                                t.colors[0].customVector4 = {std::numeric_limits<float>::quiet_NaN(), -0.0f,
                                                             std::numeric_limits<float>::infinity(), 1e-40f};
                                t.patternId = -1;
                                t.levelId = std::numeric_limits<int>::min();
                                t.patternAngle = -std::numeric_limits<float>::max();
                                t.isBonusLevel = true;
                                t.isLevelSuccess = false;
                            })},
    };
}

// Field by field with the floats by their bits, so NaN compares.
void ExpectSameRecord(const TrophyViewData& a, const TrophyViewData& b)
{
    std::vector<uint8_t> bytesA;
    std::vector<uint8_t> bytesB;
    ASSERT_TRUE(SaveFormat::TryWriteTrophyThroughGraph(a, bytesA, nullptr));
    ASSERT_TRUE(SaveFormat::TryWriteTrophyThroughGraph(b, bytesB, nullptr));
    EXPECT_EQ(bytesA, bytesB);
}

class TrophyCodecTest : public ::testing::TestWithParam<TrophyCase>
{
  protected:
    engine::testing::World world;
};

TEST_P(TrophyCodecTest, WritesTheGraphWritersBytesAndReadsThemBack)
{
    const TrophyViewData& trophy = GetParam().trophy;
    std::vector<uint8_t> direct;
    std::vector<uint8_t> graph;
    std::string error;
    TrophyCodec::Write(trophy, direct);
    ASSERT_TRUE(SaveFormat::TryWriteTrophyThroughGraph(trophy, graph, &error)) << error;
    // The sizes are compared first and hex is made only on a mismatch, which keeps ten thousand
    // vertices from being turned into text on each run.
    ASSERT_EQ(direct.size(), graph.size());
    if (direct != graph)
    {
        EXPECT_EQ(NrbfHex(direct), NrbfHex(graph));
    }

    TrophyViewData fast;
    TrophyViewData slow;
    ASSERT_TRUE(TrophyCodec::TryRead(direct, fast));
    ASSERT_TRUE(SaveFormat::TryReadTrophyThroughGraph(graph, slow, &error)) << error;
    ExpectSameRecord(fast, slow);
    // What was read writes the same file again.
    std::vector<uint8_t> again;
    TrophyCodec::Write(fast, again);
    EXPECT_TRUE(again == direct);
}

INSTANTIATE_TEST_SUITE_P(Records, TrophyCodecTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TrophyCase>& info)
                         { return std::string(info.param.name); });

// Whatever a damaged file holds, the trophy reader answers as the graph reader alone does: the direct
// path takes only its own exact bytes and hands everything else on.
TEST(TrophyCodec, DamagedFilesReadAsTheGraphReaderReadsThem)
{
    engine::testing::World world;
    std::vector<uint8_t> good;
    TrophyCodec::Write(With(Model(2, 3), [](TrophyViewData& t) { t.tintColor.clear(); }), good);
    std::vector<std::vector<uint8_t>> damaged;
    for (size_t size = 0; size < good.size(); ++size)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    for (size_t at = 0; at < good.size(); ++at)
        for (uint8_t value : {uint8_t(0x00), uint8_t(0x01), uint8_t(0x7F), uint8_t(0xFF)})
        {
            std::vector<uint8_t> changed = good;
            // The byte already had this value, so the file would not be damaged.
            if (changed[at] == value)
                continue;
            changed[at] = value;
            damaged.push_back(std::move(changed));
        }
    // Counts the files both readers take, since agreement alone would also hold if everything were
    // refused.
    int accepted = 0;
    for (const std::vector<uint8_t>& bytes : damaged)
    {
        // Both targets start out filled alike, so the comparison also covers refused files: the
        // two readers must leave their targets in the same state.
        TrophyViewData viaReader = Model(1, 0);
        TrophyViewData viaGraph = Model(1, 0);
        const bool read = SaveFormat::TryReadTrophy(bytes, viaReader, nullptr);
        const bool graphRead = SaveFormat::TryReadTrophyThroughGraph(bytes, viaGraph, nullptr);
        ASSERT_EQ(read, graphRead) << NrbfHex(bytes);
        ExpectSameRecord(viaReader, viaGraph);
        accepted += read ? 1 : 0;
    }
    // Changed floats, numbers and flags still read; the rest are refused.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, static_cast<int>(damaged.size()));
}

} // namespace
