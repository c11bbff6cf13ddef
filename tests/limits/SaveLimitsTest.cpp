// Crafted saves that once asked for gigabytes, read under a memory limit: each is refused within the
// reader's and the decoder's stated bounds, and the game starts from the backup with the file kept aside.
#include "AllocationLimit.h"
#include "core/save/DataStoreAge.h"
#include "core/save/SaveFormat.h"
#include "engine/serialization/NrbfBytes.h"
#include "engine/serialization/NrbfCollections.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfWriter.h"

#include <gtest/gtest.h>

#include "core/save/SaveTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <functional>

using engine::NrbfArray;
using engine::NrbfClass;
using engine::NrbfCollections;
using engine::NrbfGraph;
using engine::NrbfMemberType;
using engine::NrbfPrimitiveType;
using engine::NrbfValue;

namespace
{

// What the whole load may take: the reader's budget (32 MiB and 256 bytes a byte), the decoder's
// (1 MiB and 16 a byte) and the file itself, with room for the rest of the load.
size_t Bound(size_t fileBytes)
{
    // A file of 100,000 bytes may take 50,331,648 + 30,000,000 bytes, about 77 MiB.
    return (size_t(48) << 20) + fileBytes * 300;
}

// The hard stop during a read: passing it throws std::bad_alloc, so a runaway read ends early
// instead of filling the machine. The finer check against Bound comes afterwards, from the
// recorded peak.
constexpr size_t kLimit = size_t(320) << 20;

// Writes a length as the stream does before a text: seven bits a byte, lowest first, with the high
// bit set on every byte but the last. 300 becomes 0xAC 0x02.
std::vector<uint8_t> Varint(size_t n)
{
    std::vector<uint8_t> out;
    for (; n >= 0x80; n >>= 7)
        out.push_back(static_cast<uint8_t>(n | 0x80));
    out.push_back(static_cast<uint8_t>(n));
    return out;
}

// Replaces the first length-prefixed text `from` of the stream by `to`, prefix included.
std::vector<uint8_t> ReplaceText(std::vector<uint8_t> bytes, const std::string& from, const std::string& to)
{
    // Searching with the length prefix keeps a longer text that merely contains `from` from
    // matching, and lets the replacement carry its own correct length.
    std::vector<uint8_t> prefixed = Varint(from.size());
    prefixed.insert(prefixed.end(), from.begin(), from.end());
    const auto at = std::search(bytes.begin(), bytes.end(), prefixed.begin(), prefixed.end());
    EXPECT_NE(at, bytes.end()) << from;
    // EXPECT_NE does not stop the function, so this return keeps the erase below from running past
    // the end.
    if (at == bytes.end())
        return bytes;
    std::vector<uint8_t> replacement = Varint(to.size());
    replacement.insert(replacement.end(), to.begin(), to.end());
    // Taken as an offset because the erase invalidates `at`.
    const auto offset = at - bytes.begin();
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(prefixed.size()));
    bytes.insert(bytes.begin() + offset, replacement.begin(), replacement.end());
    return bytes;
}

// Orphan objects after a valid save: one class of long member names, then instances reusing it.
std::vector<uint8_t> WithRepeatedLongNames(std::vector<uint8_t> save)
{
    EXPECT_EQ(save.back(), 11); // the end record
    // The end record has to go so that more records can follow; b.End() closes the longer stream
    // again.
    save.pop_back();
    NrbfBytes b;
    b.Library(900000, SaveFormat::Library);
    b.U8(5).I32(900001).Str("CustomVector4").I32(100);
    for (int m = 0; m < 100; ++m)
        b.Str(std::string(2000, 'n') + std::to_string(m));
    for (int m = 0; m < 100; ++m)
        b.U8(2);
    b.I32(900000);
    for (int m = 0; m < 100; ++m)
        b.U8(10);
    // An instance is small in the file, a short header and 100 one-byte values, but stands for 100
    // names of 2001 or 2002 characters. Copying the names for each of the 2000 instances would
    // take about 400 MB, more than kLimit.
    for (int i = 0; i < 2000; ++i)
    {
        // The ids run from 900002 to 902001, clear of the library's 900000 and the class's 900001.
        b.ClassWithId(900002 + i, 900001);
        for (int m = 0; m < 100; ++m)
            b.U8(10);
    }
    b.End();
    save.insert(save.end(), b.Get().begin(), b.Get().end());
    return save;
}

// A trophy list of `trophies` references to one trophy whose colours are `vectors` references to one
// vector: once decoded as copies, trophies x vectors of them.
std::vector<uint8_t> WithSharedReferenceFanOut(int trophies, int vectors)
{
    // The graph is built from the inside out, since adding an object gives the reference that the
    // enclosing object stores: floats, vector, colour list, trophy, trophy list, dictionary, root.
    NrbfGraph graph;
    NrbfArray floats;
    floats.element = NrbfMemberType::Primitive(NrbfPrimitiveType::Single);
    floats.items.assign(4, NrbfValue::Single(0.5f));
    NrbfClass vector;
    vector.name = "CustomVector4";
    vector.library = SaveFormat::Library;
    vector.members.push_back({"customVector4", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Single),
                              graph.AddArray(std::move(floats))});
    const NrbfValue oneVector = graph.AddClass(std::move(vector));
    const auto vectorElement = NrbfCollections::ClassElement("CustomVector4", SaveFormat::Library);
    // The list repeats one reference, so the file grows with trophies + vectors while a decoder
    // that copies grows with their product. 10000 of each make 100 million vectors, or 1.6 GB for
    // their four floats alone.
    const NrbfValue colors = NrbfCollections::AddList(
        graph, vectorElement, std::vector<NrbfValue>(static_cast<size_t>(vectors), oneVector),
        NrbfCollections::ListInfoAfterAdds(static_cast<size_t>(vectors)));
    NrbfClass trophy;
    trophy.name = "TrophyViewData";
    trophy.library = SaveFormat::Library;
    trophy.members.push_back(
        {"colors", NrbfMemberType::SystemClass(NrbfCollections::ListName(vectorElement)), colors});
    const NrbfValue oneTrophy = graph.AddClass(std::move(trophy));
    const NrbfValue list =
        NrbfCollections::AddList(graph, NrbfCollections::ClassElement("TrophyViewData", SaveFormat::Library),
                                 std::vector<NrbfValue>(static_cast<size_t>(trophies), oneTrophy),
                                 NrbfCollections::ListInfoAfterAdds(static_cast<size_t>(trophies)));
    const std::vector<engine::NrbfDictionaryEntry> entries = {{"Trophies", list}};
    NrbfClass root;
    root.name = "DataStoreAge+Data";
    root.library = SaveFormat::Library;
    root.members.push_back({"dict",
                            NrbfMemberType::SystemClass(NrbfCollections::StringObjectDictionaryName()),
                            NrbfCollections::AddStringObjectDictionary(
                                graph, entries, NrbfCollections::DictionaryInfoAfterAdds(entries.size()))});
    graph.SetRoot(graph.AddClass(std::move(root)));
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(engine::NrbfWriter::TryWrite(graph, bytes, &error)) << error;
    return bytes;
}

class SaveLimitsTest : public SaveTest
{
  protected:
    // A save of level `level` holding a player name, as an earlier run wrote it.
    std::vector<uint8_t> GoodSave(int level)
    {
        GameData::LeveIndex()->SetValue(level);
        DataStoreAge::SetData("PlayerName", std::string("Robin"));
        EXPECT_TRUE(DataStoreAge::SaveData(true));
        std::vector<uint8_t> bytes = Bytes("GameData.data");
        Restart();
        std::filesystem::remove(PathOf("GameData.data"));
        return bytes;
    }

    // `name` labels the failures and the printed line. `reason` is a part of the expected error
    // text, which shows that the save was refused for its own defect and not for another one.
    struct Crafted
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };

    std::vector<Crafted> CraftedSaves()
    {
        // Level 3 differs from the backup's level 7, so a load that took the crafted file would
        // show.
        const std::vector<uint8_t> good = GoodSave(3);
        std::vector<uint8_t> flipped = good;
        const std::string robin = "Robin";
        const auto at = std::search(flipped.begin(), flipped.end(), robin.begin(), robin.end());
        EXPECT_NE(at, flipped.end());
        // The flip changes 0x69 to 0xE9 and leaves the length alone, so the record structure stays
        // intact and the text itself is what has to be refused.
        at[3] ^= 0x80; // 'i' becomes a lead byte that 'n' does not continue
        return {
            {"long member names repeated per instance", WithRepeatedLongNames(good), "would build more than"},
            {"shared-reference fan-out", WithSharedReferenceFanOut(10000, 10000),
             "the decoded save would take more than"},
            {"empty type name of a system class member",
             ReplaceText(good, NrbfCollections::StringObjectDictionaryName(), ""),
             "a member type that names no class"},
            {"invalid UTF-8 in a value", flipped, "a string that is not UTF-8"},
        };
    }
};

} // namespace

TEST_F(SaveLimitsTest, CraftedSavesAreRefusedWithinTheStatedBound)
{
    for (const Crafted& crafted : CraftedSaves())
    {
        SCOPED_TRACE(crafted.name);
        engine::ConsoleCapture capture;
        DataStoreAge::Data data;
        std::string error;
        size_t peak = 0;
        try
        {
            // The scope opens after the file bytes, the capture and the result objects exist, so
            // these count in its base and not in the peak. It closes before the failure message of
            // the handler is built, which therefore has the former limit.
            allocationlimit::Scope limit(kLimit);
            EXPECT_FALSE(SaveFormat::TryReadData(crafted.bytes, data, &error));
            // Read while the scope still lives; after an exception peak stays 0 and the added
            // failure marks the test.
            peak = limit.Peak();
        }
        catch (const std::bad_alloc&)
        {
            ADD_FAILURE() << "the read went past " << (kLimit >> 20) << " MiB";
        }
        EXPECT_NE(error.find(crafted.reason), std::string::npos) << error;
        EXPECT_LE(peak, Bound(crafted.bytes.size()));
        std::printf("  %s: %zu bytes read with a peak of %.1f MiB\n", crafted.name, crafted.bytes.size(),
                    static_cast<double>(peak) / (1 << 20));
    }
}

TEST_F(SaveLimitsTest, TheGameStartsFromTheBackupAndKeepsTheCraftedFileAside)
{
    // Made before the crafted saves, because GoodSave changes the current level and player name.
    const std::vector<uint8_t> backup = GoodSave(7);
    for (const Crafted& crafted : CraftedSaves())
    {
        SCOPED_TRACE(crafted.name);
        Restart();
        // Removes what the round before left, such as its .corrupt file, so that the exact file
        // list at the end holds for each case.
        for (const std::string& name : Files())
            std::filesystem::remove(PathOf(name));
        WriteBytes("GameData.data", crafted.bytes);
        WriteBytes("GameData.data-bak", backup);
        try
        {
            allocationlimit::Scope limit(kLimit);
            DataStoreAge::LoadData();
        }
        catch (const std::bad_alloc&)
        {
            ADD_FAILURE() << "the load went past " << (kLimit >> 20) << " MiB";
        }
        // Level 7 can come only from the backup here, as the crafted saves were made from level 3
        // or hold just trophies.
        EXPECT_EQ(GameData::LeveIndex()->Value(), 7);
        EXPECT_EQ(DataStoreAge::GetData<std::string>("PlayerName", ""), "Robin");
        EXPECT_EQ(Bytes("GameData.data.corrupt"), crafted.bytes);
        EXPECT_TRUE(DataStoreAge::SaveData(true));
        // The comparison is exact: after the next save the backup must be gone, while the refused
        // file stays beside the new one.
        EXPECT_EQ(Files(), (std::set<std::string>{"GameData.data", "GameData.data.corrupt"}));
    }
}

TEST_F(SaveLimitsTest, ATrophyFileWithAnEmptyTypeNameIsRefused)
{
    TrophyViewData trophy;
    trophy.colors.resize(2);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SaveFormat::TryWriteTrophy(trophy, bytes, nullptr));
    const std::string listName =
        NrbfCollections::ListName(NrbfCollections::ClassElement("CustomVector4", SaveFormat::Library));
    engine::ConsoleCapture capture;
    TrophyViewData read;
    std::string error;
    // ReplaceText changes the first occurrence of the list's name. The expected reason speaks of a
    // member type, so that occurrence has to be the type declared for a member of the trophy.
    EXPECT_FALSE(SaveFormat::TryReadTrophy(ReplaceText(bytes, listName, ""), read, &error));
    EXPECT_NE(error.find("a member type that names no class"), std::string::npos) << error;
}
