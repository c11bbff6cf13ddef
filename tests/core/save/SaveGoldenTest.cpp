/*
 * Pins the byte layout of the save and of the trophy record by spelling out the expected files by
 * hand, record by record, and comparing them in hex with what SaveFormat writes. The same handmade
 * bytes are then given to the reader, so a mistake shared by writer and reader cannot cancel
 * itself out. EveryKind pairs with EveryKindBytes and FewVertices with FewVerticesBytes, and the
 * two halves of a pair must change together. The last test goes through a real file and GameData
 * instead.
 */
#include "core/save/SaveFormat.h"
#include "engine/serialization/NrbfBytes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SaveTestSupport.h"

namespace
{

const std::string kLib = "Craftball, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kCore = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Built from kCore while statics are initialised, which goes top to bottom within one source file,
// so kCore must stay above the names that use it.
const std::string kDictName =
    "System.Collections.Generic.Dictionary`2[[System.String, " + kCore + "],[System.Object, " + kCore + "]]";
const std::string kPairName = "System.Collections.Generic.KeyValuePair`2[[System.String, " + kCore +
                              "],[System.Object, " + kCore + "]]";
const std::string kComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + kCore + "]]";
std::string EventName(const char* type)
{
    return std::string("EventNumber`1[[") + type + ", " + kCore + "]]";
}
std::string ListOf(const char* type)
{
    return std::string("System.Collections.Generic.List`1[[") + type + ", " + kLib + "]]";
}

// Uses EXPECT because a function that returns a value cannot contain ASSERT; after a failed write
// it still returns whatever is in the buffer, and the caller's comparison runs on that.
std::vector<uint8_t> Write(const DataStoreAge::Data& data)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(SaveFormat::TryWriteData(data, bytes, &error)) << error;
    return bytes;
}

// The root record and the dictionary's head, up to its members' values.
void SaveHead(NrbfBytes& b, bool withPairs)
{
    b.Header(1);
    b.Library(2, kLib);
    // ClassWithMembersAndTypes (5): "DataStoreAge+Data", one member "dict" of a system class, library 2.
    b.U8(5).I32(1).Str("DataStoreAge+Data").I32(1).Str("dict").U8(3).Str(kDictName).I32(2).Reference(3);
    // SystemClassWithMembersAndTypes (4): the dictionary.
    b.U8(4).I32(3).Str(kDictName);
    // An empty dictionary has no KeyValuePairs member at all, not a null one, so the member count
    // drops to 3. Callers must append the values in exactly the order of these names.
    if (withPairs)
    {
        b.I32(4).Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
        b.U8(0).U8(3).U8(0).U8(3).U8(8).Str(kComparerName).U8(8).Str(kPairName + "[]");
    }
    else
    {
        b.I32(3).Str("Version").Str("Comparer").Str("HashSize");
        b.U8(0).U8(3).U8(0).U8(8).Str(kComparerName).U8(8);
    }
}

std::vector<uint8_t> EmptySaveBytes()
{
    NrbfBytes b;
    SaveHead(b, false);
    b.I32(0).Reference(4).I32(0); // Version 0, the comparer, HashSize 0
    b.U8(4).I32(4).Str(kComparerName).I32(0);
    b.End();
    return b.Get();
}

// Insertion order counts: EveryKindBytes lists the pairs in this order and numbers the objects by
// it. The fractions 2.5 and 0.5 are exact in binary, so they can be compared without a tolerance.
DataStoreAge::Data EveryKind()
{
    DataStoreAge::Data data;
    data.dict.Set("LevelIndex", std::make_shared<EventNumber<int>>(3));
    data.dict.Set("Money", std::make_shared<EventNumber<double>>(2.5));
    data.dict.Set("LastPlayedDayIndex", std::make_shared<EventNumber<int64_t>>(7));
    data.dict.Set("Vibrate", std::make_shared<EventNumber<bool>>(true));
    data.dict.Set("ItemUnlockedHammer", true);
    data.dict.Set("ProgressOfHammer", 0.5f);
    data.dict.Set("ShopHammerCurrent", std::string("Gold"));
    data.dict.Set("TrophiesData", std::make_shared<TrophyList>());
    return data;
}

// Ids are handed out in the order objects are first met: key 7, its value 8, pair -9, key 10,
// value 11 and so on. A boxed primitive takes no id, which is why pair -18 with key 19 is followed
// by pair -20. Adding or removing an entry shifts the ids after it.
std::vector<uint8_t> EveryKindBytes()
{
    NrbfBytes b;
    SaveHead(b, true);
    // 8 adds: Version 8, the buckets grew 3 -> 7 -> 17.
    b.I32(8).Reference(4).I32(17).Reference(5);
    b.U8(4).I32(4).Str(kComparerName).I32(0);
    // BinaryArray (7) of 8 pairs; the pairs are value types written inline with negative ids.
    b.U8(7).I32(5).U8(0).I32(1).I32(8).U8(3).Str(kPairName);
    // The first pair describes the layout; the later ones only name -6 as the record to borrow it
    // from. The value is declared as a plain object, so a primitive stored there has to carry its
    // own type byte.
    b.U8(4).I32(-6).Str(kPairName).I32(2).Str("key").Str("value").U8(1).U8(2);
    b.ObjectString(7, "LevelIndex").Reference(8);
    b.ClassWithId(-9, -6).ObjectString(10, "Money").Reference(11);
    b.ClassWithId(-12, -6).ObjectString(13, "LastPlayedDayIndex").Reference(14);
    b.ClassWithId(-15, -6).ObjectString(16, "Vibrate").Reference(17);
    // MemberPrimitiveTyped (8): a boxed Boolean, then a boxed Single.
    b.ClassWithId(-18, -6).ObjectString(19, "ItemUnlockedHammer").U8(8).U8(1).U8(1);
    b.ClassWithId(-20, -6).ObjectString(21, "ProgressOfHammer").U8(8).U8(11).F32(0.5f);
    b.ClassWithId(-22, -6).ObjectString(23, "ShopHammerCurrent").ObjectString(24, "Gold");
    b.ClassWithId(-25, -6).ObjectString(26, "TrophiesData").Reference(27);
    // The evented values in first-reference order, each its own class: one member "value".
    b.U8(5).I32(8).Str(EventName("System.Int32")).I32(1).Str("value").U8(0).U8(8).I32(2).I32(3);
    b.U8(5).I32(11).Str(EventName("System.Double")).I32(1).Str("value").U8(0).U8(6).I32(2).F64(2.5);
    b.U8(5).I32(14).Str(EventName("System.Int64")).I32(1).Str("value").U8(0).U8(9).I32(2).I64(7);
    b.U8(5).I32(17).Str(EventName("System.Boolean")).I32(1).Str("value").U8(0).U8(1).I32(2).U8(1);
    // The older trophy list: _items (the shared empty array), _size 0, _version 0.
    b.U8(4).I32(27).Str(ListOf("TrophyViewData")).I32(3).Str("_items").Str("_size").Str("_version");
    b.U8(4).U8(0).U8(0).Str("TrophyViewData[]").I32(2).U8(8).U8(8);
    b.Reference(28).I32(0).I32(0);
    b.U8(7).I32(28).U8(0).I32(1).I32(0).U8(4).Str("TrophyViewData").I32(2);
    b.End();
    return b.Get();
}

// Two vertices per list leave two of the four slots unused, which brings a null run into the file.
// Neighbouring members differ (levelId 3, starsCount 4; false, then true), so swapping them would
// change the bytes.
TrophyViewData FewVertices()
{
    TrophyViewData t;
    t.colors = {CustomVector4(engine::Color(1, 0, 0, 1)), CustomVector4(engine::Color(0, 1, 0, 0.5f))};
    t.uvs = {CustomVector4(engine::Vector4(0.25f, 0, 0, 1)), CustomVector4(engine::Vector4(0, 0, 0, 0))};
    t.mainColor = "#FF0000FF";
    t.tintColor = "#00FF00FF";
    t.diffuseColor = "#0000FFFF";
    t.patternId = 2;
    t.patternAngle = 0.5f;
    t.levelName = "level_3";
    t.levelId = 3;
    t.starsCount = 4;
    t.isBonusLevel = false;
    t.isLevelSuccess = true;
    return t;
}

// Objects are numbered level by level: root 1, library 2, lists 3 and 4, texts 5 to 8, item arrays
// 9 and 10, vectors 11 to 14, float arrays 15 to 18.
std::vector<uint8_t> FewVerticesBytes()
{
    const std::string vectors = ListOf("CustomVector4");
    NrbfBytes b;
    b.Header(1);
    b.Library(2, kLib);
    b.U8(5).I32(1).Str("TrophyViewData").I32(12);
    for (const char* name :
         {"colors", "uvs", "mainColor", "tintColor", "diffuseColor", "patternId", "patternAngle", "levelName",
          "levelId", "starsCount", "isBonusLevel", "isLevelSuccess"})
        b.Str(name);
    // Member kinds: 2 system classes, 3 strings, 2 primitives, a string, 4 primitives.
    b.U8(3).U8(3).U8(1).U8(1).U8(1).U8(0).U8(0).U8(1).U8(0).U8(0).U8(0).U8(0);
    b.Str(vectors).Str(vectors).U8(8).U8(11).U8(8).U8(8).U8(1).U8(1);
    b.I32(2);
    b.Reference(3).Reference(4);
    b.ObjectString(5, "#FF0000FF").ObjectString(6, "#00FF00FF").ObjectString(7, "#0000FFFF");
    b.I32(2).F32(0.5f).ObjectString(8, "level_3").I32(3).I32(4).U8(0).U8(1);
    // colors, then uvs reusing its metadata: capacity 4 after 2 adds, _size 2, _version 2.
    b.U8(4).I32(3).Str(vectors).I32(3).Str("_items").Str("_size").Str("_version");
    b.U8(4).U8(0).U8(0).Str("CustomVector4[]").I32(2).U8(8).U8(8);
    b.Reference(9).I32(2).I32(2);
    b.ClassWithId(4, 3).Reference(10).I32(2).I32(2);
    // The item arrays: two vectors, then the two unused slots as one null run.
    b.U8(7)
        .I32(9)
        .U8(0)
        .I32(1)
        .I32(4)
        .U8(4)
        .Str("CustomVector4")
        .I32(2)
        .Reference(11)
        .Reference(12)
        .U8(13)
        .U8(2);
    // An array record cannot borrow its description as a class can, so uvs spells it out again.
    // Two references plus a null run of 2 fill the declared length of 4.
    b.U8(7)
        .I32(10)
        .U8(0)
        .I32(1)
        .I32(4)
        .U8(4)
        .Str("CustomVector4")
        .I32(2)
        .Reference(13)
        .Reference(14)
        .U8(13)
        .U8(2);
    // Only vector 11 describes the class; 12 to 14 borrow it. Vectors 11 and 12 belong to colors,
    // 13 and 14 to uvs, with float arrays 15 to 18 in the same order.
    b.U8(5).I32(11).Str("CustomVector4").I32(1).Str("customVector4").U8(7).U8(11).I32(2).Reference(15);
    b.ClassWithId(12, 11).Reference(16);
    b.ClassWithId(13, 11).Reference(17);
    b.ClassWithId(14, 11).Reference(18);
    // ArraySinglePrimitive (15): four Singles each.
    b.U8(15).I32(15).I32(4).U8(11).F32(1).F32(0).F32(0).F32(1);
    b.U8(15).I32(16).I32(4).U8(11).F32(0).F32(1).F32(0).F32(0.5f);
    b.U8(15).I32(17).I32(4).U8(11).F32(0.25f).F32(0).F32(0).F32(1);
    b.U8(15).I32(18).I32(4).U8(11).F32(0).F32(0).F32(0).F32(0);
    b.End();
    return b.Get();
}

// The tail begins 05 01 00 00 00, the start of a class record with id 1, so a reader that carried
// on past the end record would meet plausible data.
std::vector<uint8_t> WithTail(std::vector<uint8_t> bytes)
{
    // What a longer older record leaves behind a shorter one written over it.
    for (uint8_t tail : {0x05, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x0B, 0x42})
        bytes.push_back(tail);
    return bytes;
}

} // namespace

TEST(SaveGolden, EmptySaveHasHashSizeZeroAndNoPairs)
{
    const DataStoreAge::Data empty;
    EXPECT_EQ(NrbfHex(Write(empty)), NrbfHex(EmptySaveBytes()));

    DataStoreAge::Data read;
    // An entry left from before must vanish: reading replaces the contents and does not merge into
    // them.
    read.dict.Set("stale", true);
    std::string error;
    ASSERT_TRUE(SaveFormat::TryReadData(EmptySaveBytes(), read, &error)) << error;
    EXPECT_EQ(read.dict.Count(), 0u);
    EXPECT_EQ(read.dict.Info().hashSize, 0);
}

TEST(SaveGolden, EveryValueKindOfTheKeyTable)
{
    EXPECT_EQ(NrbfHex(Write(EveryKind())), NrbfHex(EveryKindBytes()));

    DataStoreAge::Data read;
    std::string error;
    ASSERT_TRUE(SaveFormat::TryReadData(EveryKindBytes(), read, &error)) << error;
    // The count is asserted before Find's results are dereferenced. std::get throws when the
    // variant holds another type, so the lines below check the kind of each value along with its
    // content.
    ASSERT_EQ(read.dict.Count(), 8u);
    EXPECT_EQ(std::get<std::shared_ptr<EventNumber<int>>>(*read.dict.Find("LevelIndex"))->Value(), 3);
    EXPECT_EQ(std::get<std::shared_ptr<EventNumber<double>>>(*read.dict.Find("Money"))->Value(), 2.5);
    EXPECT_EQ(std::get<std::shared_ptr<EventNumber<int64_t>>>(*read.dict.Find("LastPlayedDayIndex"))->Value(),
              7);
    EXPECT_TRUE(std::get<std::shared_ptr<EventNumber<bool>>>(*read.dict.Find("Vibrate"))->Value());
    EXPECT_TRUE(std::get<bool>(*read.dict.Find("ItemUnlockedHammer")));
    EXPECT_EQ(std::get<float>(*read.dict.Find("ProgressOfHammer")), 0.5f);
    EXPECT_EQ(std::get<std::string>(*read.dict.Find("ShopHammerCurrent")), "Gold");
    EXPECT_TRUE(std::get<std::shared_ptr<TrophyList>>(*read.dict.Find("TrophiesData"))->empty());
    // What was read writes back to the same bytes.
    EXPECT_EQ(NrbfHex(Write(read)), NrbfHex(EveryKindBytes()));
}

TEST(SaveGolden, TrophyFileWithAFewVertices)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(SaveFormat::TryWriteTrophy(FewVertices(), bytes, &error)) << error;
    EXPECT_EQ(NrbfHex(bytes), NrbfHex(FewVerticesBytes()));

    TrophyViewData read;
    ASSERT_TRUE(SaveFormat::TryReadTrophy(FewVerticesBytes(), read, &error)) << error;
    EXPECT_EQ(read, FewVertices());
}

TEST(SaveGolden, BytesAfterTheEndRecordAreIgnored)
{
    DataStoreAge::Data save;
    std::string error;
    ASSERT_TRUE(SaveFormat::TryReadData(WithTail(EveryKindBytes()), save, &error)) << error;
    EXPECT_EQ(NrbfHex(Write(save)), NrbfHex(EveryKindBytes()));

    TrophyViewData trophy;
    ASSERT_TRUE(SaveFormat::TryReadTrophy(WithTail(FewVerticesBytes()), trophy, &error)) << error;
    EXPECT_EQ(trophy, FewVertices());
}

TEST(SaveGolden, EmptyTextsAreOneSharedString)
{
    // The runtime reads every empty text as one shared string: written once, referenced after.
    DataStoreAge::Data data;
    data.dict.Set("ShopACurrent", std::string());
    data.dict.Set("ShopBCurrent", std::string());
    const std::vector<uint8_t> bytes = Write(data);
    // Only the two fragments that matter are searched for. The first empty text becomes object 8;
    // the second entry, pair -9 with key 10, points back to 8 where a string of its own would have
    // been 11.
    NrbfBytes first;
    first.ObjectString(7, "ShopACurrent").ObjectString(8, "");
    NrbfBytes second;
    second.ClassWithId(-9, -6).ObjectString(10, "ShopBCurrent").Reference(8);
    for (const NrbfBytes* part : {&first, &second})
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), part->Get().begin(), part->Get().end()),
                  bytes.end())
            << NrbfHex(bytes);
}

TEST_F(SaveTest, AFileWithATailLoadsThroughTheStore)
{
    // Must be on disk before GameData is touched, since the first access to LeveIndex is what
    // loads the save here.
    WriteBytes("GameData.data", WithTail(EveryKindBytes()));
    EXPECT_EQ(GameData::LeveIndex()->Value(), 3);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, "Loaded Data:" + PathOf("GameData.data")));
}
