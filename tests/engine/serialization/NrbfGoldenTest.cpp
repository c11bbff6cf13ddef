/*
 * Pins the exact bytes NrbfWriter produces for object graphs and checks that NrbfReader recovers
 * the same content from them. Helpers build graphs from dictionaries, lists and small classes,
 * while the expected stream is assembled by hand with NrbfBytes, independently of the writer.
 * Object ids are the delicate part: they follow the order in which the writer first meets an
 * object, not the order in which the graph received it. Changing the order of members or entries
 * in a test therefore shifts the expected ids after it.
 */
#include "engine/core/Console.h"
#include "engine/serialization/NrbfBytes.h"
#include "engine/serialization/NrbfCollections.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfTypeName.h"
#include "engine/serialization/NrbfWriter.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

// The library name is written into the stream in full, so its length and text are part of the
// expected bytes.
const std::string kLib = "Craftball, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The generic names below are built from this string during static initialization, which runs top
// to bottom within a file, so it must stay above them.
const std::string kCore = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kDictName =
    "System.Collections.Generic.Dictionary`2[[System.String, " + kCore + "],[System.Object, " + kCore + "]]";
const std::string kPairName = "System.Collections.Generic.KeyValuePair`2[[System.String, " + kCore +
                              "],[System.Object, " + kCore + "]]";
const std::string kComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + kCore + "]]";
// A generic name carries its argument count after the backtick and then the arguments in double
// brackets, each with its own assembly name.
const std::string kEventIntName = "EventNumber`1[[System.Int32, " + kCore + "]]";
const std::string kItemListName = "System.Collections.Generic.List`1[[Item, " + kLib + "]]";
const std::string kVectorListName = "System.Collections.Generic.List`1[[CustomVector4, " + kLib + "]]";

// The allow list names the generic class without its type arguments, while the streams carry the
// full form held in kEventIntName.
NrbfReadOptions GameOptions()
{
    NrbfReadOptions options;
    options.allowedClasses = NrbfCollections::AllowedClasses();
    for (const char* name : {"DataStoreAge+Data", "EventNumber`1", "Item", "TrophyViewData", "CustomVector4"})
        options.allowedClasses.push_back(name);
    return options;
}

// A failed write is reported with the writer's reason, but the test carries on, so the hex
// comparison that follows may fail as well.
std::vector<uint8_t> Write(const NrbfGraph& graph)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(NrbfWriter::TryWrite(graph, bytes, &error)) << error;
    return bytes;
}

// Uses the options of the game classes above; the graph comes back by value and the values found
// in it are looked up through it.
NrbfGraph Read(const std::vector<uint8_t>& bytes)
{
    NrbfGraph graph;
    std::string error;
    EXPECT_TRUE(NrbfReader::TryRead(bytes, GameOptions(), graph, &error)) << error;
    return graph;
}

// Wraps the dictionary in the one-member root class of a save. The dictionary joins the graph
// first because the root's member needs its value, yet the root is still written first and takes
// id 1.
NrbfValue SaveRoot(NrbfGraph& graph, const std::vector<NrbfDictionaryEntry>& entries, NrbfDictionaryInfo info)
{
    NrbfClass root;
    root.name = "DataStoreAge+Data";
    root.library = kLib;
    root.members.push_back({"dict",
                            NrbfMemberType::SystemClass(NrbfCollections::StringObjectDictionaryName()),
                            NrbfCollections::AddStringObjectDictionary(graph, entries, info)});
    const NrbfValue value = graph.AddClass(std::move(root));
    graph.SetRoot(value);
    return value;
}

// The name is composed by NrbfTypeName rather than taken from kEventIntName, so the byte
// comparison also checks how generic names are put together.
NrbfValue EventInt(NrbfGraph& graph, int32_t value)
{
    NrbfClass instance;
    instance.name = NrbfTypeName::Generic("EventNumber", {NrbfTypeName::System("System.Int32")});
    instance.library = kLib;
    instance.members.push_back(
        {"value", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(value)});
    return graph.AddClass(std::move(instance));
}

// The four floats form an array object of their own, so in the stream a vector is a class record
// holding a reference, with the numbers in a later record.
NrbfValue Vector4(NrbfGraph& graph, float x, float y, float z, float w)
{
    NrbfArray floats;
    floats.element = NrbfMemberType::Primitive(NrbfPrimitiveType::Single);
    for (float f : {x, y, z, w})
        floats.items.push_back(NrbfValue::Single(f));
    NrbfClass vector;
    vector.name = "CustomVector4";
    vector.library = kLib;
    vector.members.push_back({"customVector4", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Single),
                              graph.AddArray(std::move(floats))});
    return graph.AddClass(std::move(vector));
}

// The save file of a dictionary that never held an entry.
std::vector<uint8_t> EmptySaveBytes()
{
    NrbfBytes b;
    b.Header(1);
    // The library takes id 2 from the same counter as the objects, which is why the dictionary
    // that follows the root has id 3.
    b.Library(2, kLib);
    // ClassWithMembersAndTypes: the root record, one member "dict" of a system class.
    b.U8(5).I32(1).Str("DataStoreAge+Data").I32(1).Str("dict").U8(3).Str(kDictName).I32(2).Reference(3);
    // SystemClassWithMembersAndTypes: the dictionary; Version, Comparer, HashSize, no KeyValuePairs.
    b.U8(4).I32(3).Str(kDictName).I32(3).Str("Version").Str("Comparer").Str("HashSize");
    // The type codes of the members come first as a block, then the extra information in the same
    // order: Int32, the comparer's class name, Int32.
    b.U8(0).U8(3).U8(0).U8(8).Str(kComparerName).U8(8);
    // Version 0, the comparer by reference and HashSize 0. With no buckets there is no fourth
    // member, so a reader must not demand one.
    b.I32(0).Reference(4).I32(0);
    // SystemClassWithMembersAndTypes: the comparer, no members.
    b.U8(4).I32(4).Str(kComparerName).I32(0);
    b.End();
    return b.Get();
}

} // namespace

TEST(NrbfGolden, EmptySaveWritesHashSizeZeroAndNoPairs)
{
    NrbfGraph graph;
    SaveRoot(graph, {}, NrbfCollections::DictionaryInfoAfterAdds(0));
    EXPECT_EQ(NrbfHex(Write(graph)), NrbfHex(EmptySaveBytes()));

    // Reads the hand-made bytes, not the writer's output, so a mistake shared by writer and reader
    // cannot hide.
    const NrbfGraph read = Read(EmptySaveBytes());
    const NrbfClass* root = read.GetClass(read.Root());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "DataStoreAge+Data");
    EXPECT_EQ(root->library, kLib);
    // Both outputs start with leftovers, an entry and 7 for each count, to prove that reading an
    // empty dictionary overwrites them instead of leaving them alone.
    std::vector<NrbfDictionaryEntry> entries{{"stale", NrbfValue::Int32(1)}};
    NrbfDictionaryInfo info{7, 7};
    ASSERT_TRUE(NrbfCollections::TryReadStringObjectDictionary(read, *NrbfGraph::FindMember(*root, "dict"),
                                                               entries, &info));
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(info.version, 0);
    EXPECT_EQ(info.hashSize, 0);
}

TEST(NrbfGolden, DictionaryOfEveryValueKind)
{
    NrbfGraph graph;
    // This object enters the graph before anything else but is written last, as id 29, because
    // only the list at the end of the dictionary leads to it.
    NrbfValue item;
    {
        NrbfClass instance;
        instance.name = "Item";
        instance.library = kLib;
        instance.members.push_back(
            {"n", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(5)});
        item = graph.AddClass(std::move(instance));
    }
    // The two EventNumber values make the writer reuse class metadata. The string, the plain
    // numbers and the list cover the three ways a value is stored: as an inline object, as a typed
    // primitive and as a reference.
    const std::vector<NrbfDictionaryEntry> entries = {
        {"i", NrbfValue::Int32(7)},
        {"f", NrbfValue::Single(1.5f)},
        {"b", NrbfValue::Bool(true)},
        {"s", graph.AddString("hi")},
        {"l", NrbfValue::Int64(-2)},
        {"d", NrbfValue::Double(0.25)},
        {"e", EventInt(graph, 3)},
        {"e2", EventInt(graph, 9)},
        {"t", NrbfCollections::AddList(graph, NrbfCollections::ClassElement("Item", kLib), {item},
                                       NrbfCollections::ListInfoAfterAdds(1))},
    };
    // Nine adds give version 9 and a hash size of 17; both numbers reappear in the dictionary
    // record below.
    SaveRoot(graph, entries, NrbfCollections::DictionaryInfoAfterAdds(entries.size()));

    NrbfBytes b;
    b.Header(1);
    b.Library(2, kLib);
    b.U8(5).I32(1).Str("DataStoreAge+Data").I32(1).Str("dict").U8(3).Str(kDictName).I32(2).Reference(3);
    // The dictionary: 9 adds grew the buckets 3 -> 7 -> 17.
    b.U8(4).I32(3).Str(kDictName).I32(4).Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
    // The pairs' array is declared by the pair name with [] appended, as a system class, so no
    // library id follows it.
    b.U8(0).U8(3).U8(0).U8(3).U8(8).Str(kComparerName).U8(8).Str(kPairName + "[]");
    // Values in member order: version 9, comparer id 4, hash size 17, pairs id 5. The two
    // referenced records follow in that same order.
    b.I32(9).Reference(4).I32(17).Reference(5);
    b.U8(4).I32(4).Str(kComparerName).I32(0);
    // BinaryArray: single, rank 1, 9 pairs of a system class.
    b.U8(7).I32(5).U8(0).I32(1).I32(9).U8(3).Str(kPairName);
    // Pairs are value types: inline, negative ids; the first carries the metadata, the rest reuse it.
    b.U8(4).I32(-6).Str(kPairName).I32(2).Str("key").Str("value").U8(1).U8(2);
    // The first 8 marks a typed primitive and the second says Int32. The type travels with the
    // value because the member is declared as object.
    b.ObjectString(7, "i").U8(8).U8(8).I32(7); // MemberPrimitiveTyped Int32
    // Pairs and keys draw on one counter, and a pair only negates its number: -6, 7, -8, 9. The
    // second id in the record points back to the pair that holds the metadata.
    b.ClassWithId(-8, -6).ObjectString(9, "f").U8(8).U8(11).F32(1.5f);
    b.ClassWithId(-10, -6).ObjectString(11, "b").U8(8).U8(1).U8(1);
    // A string value is an object with an id of its own, 14 here, so the next pair is -15 and not
    // -14.
    b.ClassWithId(-12, -6).ObjectString(13, "s").ObjectString(14, "hi");
    b.ClassWithId(-15, -6).ObjectString(16, "l").U8(8).U8(9).I64(-2);
    b.ClassWithId(-17, -6).ObjectString(18, "d").U8(8).U8(6).F64(0.25);
    // A class value is only referenced here, but its id is spent at this point: 21 is taken now
    // and the next pair becomes -22.
    b.ClassWithId(-19, -6).ObjectString(20, "e").Reference(21);
    b.ClassWithId(-22, -6).ObjectString(23, "e2").Reference(24);
    b.ClassWithId(-25, -6).ObjectString(26, "t").Reference(27);
    // The evented values, written after the array in first-reference order.
    b.U8(5).I32(21).Str(kEventIntName).I32(1).Str("value").U8(0).U8(8).I32(2).I32(3);
    // The second event has the same class as object 21, so only its ids and its value 9 are
    // written.
    b.ClassWithId(24, 21).I32(9);
    // The list: _items of capacity 4, _size 1, _version 1.
    b.U8(4).I32(27).Str(kItemListName).I32(3).Str("_items").Str("_size").Str("_version");
    // Unlike a system class, a class from a library is followed by its library id: the name Item[]
    // and then 2.
    b.U8(4).U8(0).U8(0).Str("Item[]").I32(2).U8(8).U8(8);
    b.Reference(28).I32(1).I32(1);
    // The array's length is the list's capacity of 4, not its one item.
    b.U8(7).I32(28).U8(0).I32(1).I32(4).U8(4).Str("Item").I32(2);
    // One reference and a run of three nulls fill the four declared slots; the counts have to add
    // up to the array length.
    b.Reference(29).U8(13).U8(3); // ObjectNullMultiple256: the three unused slots
    b.U8(5).I32(29).Str("Item").I32(1).Str("n").U8(0).U8(8).I32(2).I32(5);
    b.End();
    const std::vector<uint8_t> expected = b.Get();
    EXPECT_EQ(NrbfHex(Write(graph)), NrbfHex(expected));

    const NrbfGraph read = Read(expected);
    const NrbfClass* root = read.GetClass(read.Root());
    ASSERT_NE(root, nullptr);
    std::vector<NrbfDictionaryEntry> got;
    NrbfDictionaryInfo info;
    ASSERT_TRUE(NrbfCollections::TryReadStringObjectDictionary(read, *NrbfGraph::FindMember(*root, "dict"),
                                                               got, &info));
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(info.version, 9);
    EXPECT_EQ(info.hashSize, 17);
    EXPECT_EQ(got[0].key, "i");
    EXPECT_EQ(got[0].value.AsInt32(), 7);
    EXPECT_EQ(got[1].value.AsSingle(), 1.5f);
    EXPECT_EQ(got[2].value.AsBool(), true);
    ASSERT_NE(read.GetString(got[3].value), nullptr);
    EXPECT_EQ(*read.GetString(got[3].value), "hi");
    EXPECT_EQ(got[4].value.AsInt64(), -2);
    EXPECT_EQ(got[5].value.AsDouble(), 0.25);
    // Entry 7 is the event stored without a class description, so its name and member prove that
    // the reader resolved the reused metadata.
    const NrbfClass* evented = read.GetClass(got[7].value);
    ASSERT_NE(evented, nullptr);
    EXPECT_EQ(NrbfTypeName::Base(evented->name), "EventNumber`1");
    EXPECT_EQ(NrbfGraph::MemberInt32(*evented, "value"), 9);
    std::vector<NrbfValue> listItems;
    NrbfListInfo listInfo;
    // The stored array has four slots, but _size is 1, so only one item comes back and the unused
    // nulls are dropped.
    ASSERT_TRUE(NrbfCollections::TryReadList(read, got[8].value, listItems, &listInfo));
    ASSERT_EQ(listItems.size(), 1u);
    EXPECT_EQ(listInfo.capacity, 4);
    EXPECT_EQ(NrbfGraph::MemberInt32(*read.GetClass(listItems[0]), "n"), 5);

    // What was read writes back to the same bytes.
    EXPECT_EQ(NrbfHex(Write(read)), NrbfHex(expected));
}

TEST(NrbfGolden, TrophyWithListsOfVectors)
{
    NrbfGraph graph;
    // One element description serves both lists, so their class names match and the second list
    // can reuse the first one's metadata.
    const NrbfListElement vectors = NrbfCollections::ClassElement("CustomVector4", kLib);
    NrbfClass trophy;
    trophy.name = "TrophyViewData";
    trophy.library = kLib;
    // In the list information {4, 1} the first number is the capacity and the second the version.
    // One vector in four slots leaves a run of three nulls in the stream.
    trophy.members = {
        {"colors", NrbfMemberType::SystemClass(NrbfCollections::ListName(vectors)),
         NrbfCollections::AddList(graph, vectors, {Vector4(graph, 1, 0.5f, 0, 1)}, {4, 1})},
        {"uvs", NrbfMemberType::SystemClass(NrbfCollections::ListName(vectors)),
         NrbfCollections::AddList(graph, vectors, {Vector4(graph, 0, 0, 2, 3)}, {4, 1})},
        {"mainColor", NrbfMemberType::String(), graph.AddString("#FFFFFFFF")},
        {"patternId", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(-1)},
        {"patternAngle", NrbfMemberType::Primitive(NrbfPrimitiveType::Single), NrbfValue::Single(0.5f)},
        {"isBonusLevel", NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean), NrbfValue::Bool(false)},
    };
    graph.SetRoot(graph.AddClass(std::move(trophy)));

    NrbfBytes b;
    b.Header(1);
    b.Library(2, kLib);
    b.U8(5).I32(1).Str("TrophyViewData").I32(6);
    b.Str("colors").Str("uvs").Str("mainColor").Str("patternId").Str("patternAngle").Str("isBonusLevel");
    // Six type codes: two system classes, a string and three primitives. The string needs no
    // further information, so the next line describes just five members.
    b.U8(3).U8(3).U8(1).U8(0).U8(0).U8(0);
    b.Str(kVectorListName).Str(kVectorListName).U8(8).U8(11).U8(1);
    b.I32(2);
    // The string sits inline and takes id 5 after the lists were given 3 and 4. The primitives
    // carry no type byte, since the class record already declared them.
    b.Reference(3).Reference(4).ObjectString(5, "#FFFFFFFF").I32(-1).F32(0.5f).U8(0);
    // colors, then uvs reusing its metadata.
    b.U8(4).I32(3).Str(kVectorListName).I32(3).Str("_items").Str("_size").Str("_version");
    b.U8(4).U8(0).U8(0).Str("CustomVector4[]").I32(2).U8(8).U8(8);
    b.Reference(6).I32(1).I32(1);
    // The second list repeats no member names or types; its three values follow the ids directly.
    b.ClassWithId(4, 3).Reference(7).I32(1).I32(1);
    // Objects are written level by level: the lists 3 and 4, their arrays 6 and 7, the vectors 8
    // and 9, then the floats 10 and 11. Writing each list to its end first would give other ids.
    b.U8(7).I32(6).U8(0).I32(1).I32(4).U8(4).Str("CustomVector4").I32(2).Reference(8).U8(13).U8(3);
    b.U8(7).I32(7).U8(0).I32(1).I32(4).U8(4).Str("CustomVector4").I32(2).Reference(9).U8(13).U8(3);
    // The member is declared as an array of primitives, code 7, with Single, code 11, as its
    // element type.
    b.U8(5).I32(8).Str("CustomVector4").I32(1).Str("customVector4").U8(7).U8(11).I32(2).Reference(10);
    b.ClassWithId(9, 8).Reference(11);
    // ArraySinglePrimitive of 4 Singles.
    b.U8(15).I32(10).I32(4).U8(11).F32(1).F32(0.5f).F32(0).F32(1);
    b.U8(15).I32(11).I32(4).U8(11).F32(0).F32(0).F32(2).F32(3);
    b.End();
    const std::vector<uint8_t> expected = b.Get();
    EXPECT_EQ(NrbfHex(Write(graph)), NrbfHex(expected));

    const NrbfGraph read = Read(expected);
    const NrbfClass* root = read.GetClass(read.Root());
    ASSERT_NE(root, nullptr);
    ASSERT_NE(read.MemberString(*root, "mainColor"), nullptr);
    EXPECT_EQ(*read.MemberString(*root, "mainColor"), "#FFFFFFFF");
    EXPECT_EQ(NrbfGraph::MemberInt32(*root, "patternId"), -1);
    EXPECT_EQ(NrbfGraph::MemberSingle(*root, "patternAngle"), 0.5f);
    EXPECT_EQ(NrbfGraph::MemberBool(*root, "isBonusLevel"), false);
    std::vector<NrbfValue> uvs;
    // The list information is an optional output and is left out here, since only the items
    // matter.
    ASSERT_TRUE(NrbfCollections::TryReadList(read, *NrbfGraph::FindMember(*root, "uvs"), uvs));
    ASSERT_EQ(uvs.size(), 1u);
    const NrbfArray* floats = read.MemberArray(*read.GetClass(uvs[0]), "customVector4");
    ASSERT_NE(floats, nullptr);
    ASSERT_EQ(floats->items.size(), 4u);
    EXPECT_EQ(floats->items[2].AsSingle(), 2.f);
    EXPECT_EQ(floats->items[3].AsSingle(), 3.f);
    // Writing the graph that was read must assign the same ids again, so the model has to keep
    // member order, shared metadata and unused capacity.
    EXPECT_EQ(NrbfHex(Write(read)), NrbfHex(expected));
}

TEST(NrbfGolden, BytesAfterTheEndRecordAreIgnored)
{
    std::vector<uint8_t> bytes = EmptySaveBytes();
    // The tail includes 0x05 and 0x0B, which would start a class record and an end record, so a
    // reader that went on past the first end record would notice them.
    for (uint8_t tail : {0x05, 0xFF, 0x00, 0x0B, 0x42})
        bytes.push_back(tail);
    NrbfGraph graph;
    EXPECT_TRUE(NrbfReader::TryRead(bytes, GameOptions(), graph));
    // The tail is not kept in the graph: writing it again gives the bytes without it.
    EXPECT_EQ(NrbfHex(Write(graph)), NrbfHex(EmptySaveBytes()));
}

TEST(NrbfGolden, EmptyListsShareOneEmptyArray)
{
    // The runtime's empty lists point at one static empty array: the second list references it, and
    // looking up the object just looked up spends no id.
    NrbfGraph graph;
    const NrbfListElement vectors = NrbfCollections::ClassElement("CustomVector4", kLib);
    NrbfClass trophy;
    trophy.name = "TrophyViewData";
    trophy.library = kLib;
    // Both lists have the same element type and no items, which is the condition for sharing; each
    // list is still an object of its own.
    for (const char* name : {"colors", "uvs"})
        trophy.members.push_back({name, NrbfMemberType::SystemClass(NrbfCollections::ListName(vectors)),
                                  NrbfCollections::AddList(graph, vectors, {}, {0, 0})});
    // A different element type needs a different empty array, so this list must not reference the
    // one used by the vectors.
    const NrbfListElement items = NrbfCollections::ClassElement("Item", kLib);
    trophy.members.push_back({"items", NrbfMemberType::SystemClass(NrbfCollections::ListName(items)),
                              NrbfCollections::AddList(graph, items, {}, {0, 0})});
    trophy.members.push_back(
        {"levelId", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(2)});
    graph.SetRoot(graph.AddClass(std::move(trophy)));

    NrbfBytes b;
    b.Header(1);
    b.Library(2, kLib);
    b.U8(5).I32(1).Str("TrophyViewData").I32(4).Str("colors").Str("uvs").Str("items").Str("levelId");
    b.U8(3).U8(3).U8(3).U8(0).Str(kVectorListName).Str(kVectorListName).Str(kItemListName).U8(8).I32(2);
    b.Reference(3).Reference(4).Reference(5).I32(2);
    b.U8(4).I32(3).Str(kVectorListName).I32(3).Str("_items").Str("_size").Str("_version");
    b.U8(4).U8(0).U8(0).Str("CustomVector4[]").I32(2).U8(8).U8(8);
    // The first list names array 6, with size 0 and version 0; the second list below names the
    // same 6.
    b.Reference(6).I32(0).I32(0);
    b.ClassWithId(4, 3).Reference(6).I32(0).I32(0);
    // Id 7, not 8: the repeated lookup of the shared array spent no number.
    b.U8(4).I32(5).Str(kItemListName).I32(3).Str("_items").Str("_size").Str("_version");
    b.U8(4).U8(0).U8(0).Str("Item[]").I32(2).U8(8).U8(8);
    b.Reference(7).I32(0).I32(0);
    // A zero-length array still writes its full header with element type and library, but no
    // element records follow.
    b.U8(7).I32(6).U8(0).I32(1).I32(0).U8(4).Str("CustomVector4").I32(2);
    b.U8(7).I32(7).U8(0).I32(1).I32(0).U8(4).Str("Item").I32(2);
    b.End();
    EXPECT_EQ(NrbfHex(Write(graph)), NrbfHex(b.Get()));
}
