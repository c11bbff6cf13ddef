/*
 * These tests pin NrbfWriter down to the byte and check the collection helpers that build on the
 * same graph. The usual path is to fill an NrbfGraph, set its root, call TryWrite and compare the
 * hex of the result with a stream spelled out by hand through NrbfBytes. Where the exact bytes
 * matter less, NrbfReader reads the output back and the values are compared instead. Broken graphs
 * and collections are fed in as well, and must be refused with a stated reason. Expected streams
 * give the root array id 1, so further objects count up from 2.
 */
#include "engine/serialization/NrbfWriter.h"
#include "engine/core/Console.h"
#include "engine/serialization/NrbfBytes.h"
#include "engine/serialization/NrbfCollections.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

// The array is moved into a graph of its own, which makes it the root and the first object
// written. EXPECT_TRUE does not stop the test, so after a failed write the caller still gets its
// bytes to compare and the log carries the writer's error.
std::vector<uint8_t> WriteRootArray(NrbfArray array)
{
    NrbfGraph graph;
    graph.SetRoot(graph.AddArray(std::move(array)));
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(NrbfWriter::TryWrite(graph, bytes, &error)) << error;
    return bytes;
}

} // namespace

TEST(NrbfWriter, EveryPrimitiveBoxedAndInArraysRoundTrips)
{
    // Multi-byte numbers are little-endian: the TimeSpan 600000000 is 0x23C34600 and goes out as
    // 00 46 C3 23 and four zero bytes. A Char takes one to three bytes here because it is written
    // as UTF-8, and a Decimal is text behind a length byte, 6 for "-12.50".
    struct Row
    {
        NrbfValue value;
        std::vector<uint8_t> wire; // the value's bytes after its type code
    } rows[] = {
        {NrbfValue::Bool(true), {0x01}},
        {NrbfValue::Byte(0xAB), {0xAB}},
        {NrbfValue::SByte(-2), {0xFE}},
        {NrbfValue::Char(U'A'), {0x41}},
        {NrbfValue::Char(U'é'), {0xC3, 0xA9}},
        {NrbfValue::Char(U'€'), {0xE2, 0x82, 0xAC}},
        {NrbfValue::Decimal("-12.50"), {0x06, '-', '1', '2', '.', '5', '0'}},
        {NrbfValue::Double(-0.5), {0, 0, 0, 0, 0, 0, 0xE0, 0xBF}},
        {NrbfValue::Int16(-2), {0xFE, 0xFF}},
        {NrbfValue::Int32(0x01020304), {0x04, 0x03, 0x02, 0x01}},
        {NrbfValue::Int64(-1), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {NrbfValue::Single(1.0f), {0x00, 0x00, 0x80, 0x3F}},
        {NrbfValue::TimeSpan(600000000), {0x00, 0x46, 0xC3, 0x23, 0, 0, 0, 0}},
        {NrbfValue::DateTime(0x4000000000000001ull), {0x01, 0, 0, 0, 0, 0, 0, 0x40}},
        {NrbfValue::UInt16(0xBEEF), {0xEF, 0xBE}},
        {NrbfValue::UInt32(0xDEADBEEF), {0xEF, 0xBE, 0xAD, 0xDE}},
        {NrbfValue::UInt64(1), {1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows)
    {
        const auto code = static_cast<uint8_t>(row.value.Type());
        // Boxed in an object[]: MemberPrimitiveTyped.
        NrbfArray objects;
        // The element type keeps its default, which the writer treats as object, so the value must
        // carry its own type code.
        objects.items = {row.value};
        NrbfBytes boxed;
        // After the header come the record byte 16, the array id 1, the length 1, then the boxed
        // value: record byte 8, its type code and its raw bytes.
        boxed.Header(1).U8(16).I32(1).I32(1).U8(8).U8(code);
        for (uint8_t b : row.wire)
            boxed.U8(b);
        boxed.End();
        EXPECT_EQ(NrbfHex(WriteRootArray(objects)), NrbfHex(boxed.Get())) << int(code);

        // In an array of its own type: ArraySinglePrimitive, values untyped.
        NrbfArray typed;
        typed.element = NrbfMemberType::Primitive(row.value.Type());
        // Two copies are stored so that the second is found only if the reader consumed exactly as
        // many bytes for the first as the writer produced. That matters for Char and Decimal,
        // whose width varies.
        typed.items = {row.value, row.value};
        const std::vector<uint8_t> bytes = WriteRootArray(typed);
        NrbfGraph read;
        ASSERT_TRUE(NrbfReader::TryRead(bytes, {}, read)) << int(code);
        const NrbfArray* back = read.GetArray(read.Root());
        ASSERT_NE(back, nullptr);
        // The size is asserted before index 1 is used; a failure here ends the whole test, not
        // just this row.
        ASSERT_EQ(back->items.size(), 2u);
        EXPECT_EQ(back->items[1], row.value) << int(code);
    }
}

TEST(NrbfWriter, EqualTextsAreSharedOnlyWhenInterned)
{
    NrbfGraph graph;
    NrbfArray strings;
    strings.element = NrbfMemberType::String();
    // Both InternString calls yield the same graph node, while AddString makes a new node although
    // the text is equal. Sharing therefore depends on node identity, not on comparing texts while
    // writing.
    strings.items = {graph.InternString("k"), graph.InternString("k"), graph.AddString("k")};
    graph.SetRoot(graph.AddArray(std::move(strings)));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(NrbfWriter::TryWrite(graph, bytes));
    // The repeated lookup of the string just written spends no id; the fresh string takes the next.
    NrbfBytes b;
    b.Header(1).U8(17).I32(1).I32(3).ObjectString(2, "k").Reference(2).ObjectString(3, "k").End();
    EXPECT_EQ(NrbfHex(bytes), NrbfHex(b.Get()));
}

// One null is a single byte, 2 to 255 nulls take a one-byte count, and longer runs a four-byte
// little-endian count. The rows sit on both sides of the limits: 255 still fits in one byte, 256
// becomes 00 01 00 00, and 300, which is 0x12C, becomes 2C 01 00 00.
TEST(NrbfWriter, NullRunsUseTheShortestRecord)
{
    struct Row
    {
        int nulls;
        std::vector<uint8_t> record;
    } rows[] = {
        {1, {10}},
        {2, {13, 2}},
        {255, {13, 255}},
        {256, {14, 0x00, 0x01, 0x00, 0x00}},
        {300, {14, 0x2C, 0x01, 0x00, 0x00}},
    };
    for (const Row& row : rows)
    {
        NrbfArray objects;
        // Resizing fills the array with default values, which are null. The length field still
        // counts every slot, although one record covers them all.
        objects.items.resize(static_cast<size_t>(row.nulls));
        NrbfBytes b;
        b.Header(1).U8(16).I32(1).I32(row.nulls);
        for (uint8_t byte : row.record)
            b.U8(byte);
        b.End();
        EXPECT_EQ(NrbfHex(WriteRootArray(objects)), NrbfHex(b.Get())) << row.nulls;
    }
}

TEST(NrbfWriter, MalformedGraphsFailWithTheirReason)
{
    // Wraps one faulty member in an otherwise complete class, so that the member is the only cause
    // for refusal.
    const auto classWith = [](NrbfMember member)
    {
        NrbfClass instance;
        instance.name = "Box";
        instance.members.push_back(std::move(member));
        return instance;
    };
    struct Row
    {
        const char* name;
        std::function<void(NrbfGraph&)> build;
        const char* reason;
    } rows[] = {
        {"no root", [](NrbfGraph&) {}, "the root is not an object"},
        {"primitive of another type",
         [&](NrbfGraph& g)
         {
             g.SetRoot(g.AddClass(
                 classWith({"n", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Int64(1)})));
         },
         "does not hold its primitive type"},
        {"dangling node",
         [&](NrbfGraph& g) {
             // The graph holds only the class itself, so no node answers to 42.
             g.SetRoot(g.AddClass(classWith({"o", NrbfMemberType::Object(), NrbfValue::Ref(42)})));
         },
         "references no object of the graph"},
        {"string in a class slot",
         [&](NrbfGraph& g)
         {
             const NrbfValue s = g.AddString("x");
             g.SetRoot(g.AddClass(classWith({"o", NrbfMemberType::SystemClass("System.Version"), s})));
         },
         "holds a string but is not of type string or object"},
        {"class without library",
         [&](NrbfGraph& g) {
             // The value is null, so the refusal must come from the declared type, whose library
             // is empty.
             g.SetRoot(g.AddClass(classWith({"o", NrbfMemberType::Class("Box", ""), NrbfValue::Null()})));
         },
         "names no class or no library"},
        {"value type holding itself",
         [&](NrbfGraph& g)
         {
             NrbfClass self;
             self.name = "Loop";
             self.isValueType = true;
             // The class has to be added before it can refer to itself, so its member is attached
             // afterwards through GetClass. Following such a value would never end; the depth
             // limit of 64 turns it into an error.
             const NrbfValue value = g.AddClass(self);
             g.GetClass(value)->members.push_back({"next", NrbfMemberType::SystemClass("Loop"), value});
             g.SetRoot(g.AddClass(classWith({"o", NrbfMemberType::SystemClass("Loop"), value})));
         },
         "value types nested deeper than 64"},
        {"bad decimal",
         [](NrbfGraph& g)
         {
             NrbfArray a;
             a.element = NrbfMemberType::Primitive(NrbfPrimitiveType::Decimal);
             a.items = {NrbfValue::Decimal("1,5")};
             g.SetRoot(g.AddArray(a));
         },
         "Decimal whose text is not a decimal number"},
    };
    // One capture gathers the log of all rows. Each row has a reason of its own, so a match cannot
    // stem from an earlier row.
    ConsoleCapture capture;
    for (const Row& row : rows)
    {
        NrbfGraph graph;
        row.build(graph);
        // The buffer starts filled, so finding it empty shows that a failed write clears the
        // output instead of leaving old or partial bytes.
        std::vector<uint8_t> bytes{1, 2, 3};
        std::string error;
        EXPECT_FALSE(NrbfWriter::TryWrite(graph, bytes, &error)) << row.name;
        EXPECT_TRUE(bytes.empty()) << row.name;
        EXPECT_NE(error.find(row.reason), std::string::npos) << row.name << ": " << error;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, row.reason)) << row.name;
    }
}

TEST(NrbfCollections, GrowthFollowsTheRuntimeCollections)
{
    // Growth happens only when a count exceeds the present size: 17 entries still fit 17 buckets,
    // and the 18th moves to 37. List capacity starts at 4 and doubles, so 17 items need 32 slots
    // and 40 need 64.
    struct Row
    {
        size_t count;
        int32_t hashSize;
        int32_t capacity;
    } rows[] = {
        {0, 0, 0},  {1, 3, 4},    {3, 3, 4},    {4, 7, 4},    {5, 7, 8},
        {8, 17, 8}, {17, 17, 32}, {18, 37, 32}, {40, 89, 64},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(NrbfCollections::DictionaryInfoAfterAdds(row.count).hashSize, row.hashSize) << row.count;
        EXPECT_EQ(NrbfCollections::ListInfoAfterAdds(row.count).capacity, row.capacity) << row.count;
    }
    // A loaded dictionary keeps its buckets until it outgrows them.
    EXPECT_EQ(NrbfCollections::GrowHashSize(17, 12), 17);
    EXPECT_EQ(NrbfCollections::GrowHashSize(17, 18), 37);
}

TEST(NrbfCollections, ReadingRefusesBrokenCollections)
{
    ConsoleCapture capture;
    NrbfGraph graph;
    std::vector<NrbfDictionaryEntry> entries;
    std::vector<NrbfValue> items;

    // Builders report refusal by returning a null value and logging the reason. The list below
    // fails because two items do not fit a capacity of 1.
    EXPECT_TRUE(NrbfCollections::AddStringObjectDictionary(graph, {{"a", {}}, {"a", {}}}, {2, 3}).IsNull());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "duplicate dictionary key a"));
    EXPECT_TRUE(NrbfCollections::AddList(graph, NrbfCollections::ObjectElement(), {{}, {}}, {1, 2}).IsNull());

    // A dictionary whose pairs repeat a key (a damaged file) is refused rather than silently merged.
    const NrbfValue dictionary =
        NrbfCollections::AddStringObjectDictionary(graph, {{"a", {}}, {"b", {}}}, {2, 3});
    const NrbfArray* pairs = graph.MemberArray(*graph.GetClass(dictionary), "KeyValuePairs");
    ASSERT_NE(pairs, nullptr);
    // The pair is edited in place, since the builder would reject a repeated key. Its first member
    // is the key, so "b" becomes "a"; the pointer has to stay valid while the graph takes in the
    // new string.
    NrbfClass* second = graph.GetClass(pairs->items[1]);
    second->members[0].value = graph.AddString("a");
    std::string error;
    EXPECT_FALSE(NrbfCollections::TryReadStringObjectDictionary(graph, dictionary, entries, nullptr, &error));
    EXPECT_NE(error.find("duplicate dictionary key a"), std::string::npos);

    // A list whose size exceeds its array.
    const NrbfValue list = NrbfCollections::AddList(graph, NrbfCollections::StringElement(), {}, {2, 0});
    // The second member is the list's size. Raising it to 3 over an array of 2 slots would make a
    // trusting reader run past the end.
    graph.GetClass(list)->members[1].value = NrbfValue::Int32(3);
    EXPECT_FALSE(NrbfCollections::TryReadList(graph, list, items, nullptr, &error));
    EXPECT_NE(error.find("a list size of 3 outside its 2 slots"), std::string::npos);
    // Each reader must also turn down the other kind of collection.
    EXPECT_FALSE(NrbfCollections::TryReadList(graph, dictionary, items, nullptr, &error));
    EXPECT_FALSE(NrbfCollections::TryReadStringObjectDictionary(graph, list, entries, nullptr, &error));
}

TEST(NrbfWriter, TextThatIsNotUtf8GoesOutAsReplacementCharacters)
{
    // A text from outside with a stray byte: the file stays readable, the stray byte becomes U+FFFD.
    NrbfGraph graph;
    // E9 opens a three-byte UTF-8 sequence but a space follows, and C3 opens a two-byte one at the
    // end of the text. Only those bytes are replaced, each by EF BF BD; the space and "ok"
    // survive.
    graph.SetRoot(graph.AddString("caf\xE9 ok\xC3"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(NrbfWriter::TryWrite(graph, bytes));
    NrbfGraph back;
    NrbfReadOptions options;
    ASSERT_TRUE(NrbfReader::TryRead(bytes, options, back));
    EXPECT_EQ(*back.GetString(back.Root()), "caf\xEF\xBF\xBD ok\xEF\xBF\xBD");
}
