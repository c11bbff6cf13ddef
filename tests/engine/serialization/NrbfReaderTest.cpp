/*
 * Tests NrbfReader with a stream that must survive a round trip and with many that must be
 * refused. SampleFile writes a varied graph, which the tests then read back, cut short, damage at
 * random or measure against a memory budget. Other streams are put together by hand with
 * NrbfBytes, mainly to break one rule of the format at a time. A refused stream must return false
 * with a reason, and several tests capture the console to check what is logged as well.
 */
#include "engine/serialization/NrbfReader.h"
#include "engine/core/Console.h"
#include "engine/serialization/NrbfBytes.h"
#include "engine/serialization/NrbfCollections.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfWriter.h"

#include <gtest/gtest.h>

#include <random>

using namespace engine;

namespace
{

const std::string kLib = "Craftball, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Box is the class in the sample file and Node the one in the hand-made streams; a class outside
// this list makes a read fail, as one row of the malformed inputs shows.
NrbfReadOptions Options()
{
    NrbfReadOptions options;
    options.allowedClasses = NrbfCollections::AllowedClasses();
    options.allowedClasses.push_back("Node");
    options.allowedClasses.push_back("Box");
    return options;
}

// A save-like graph touching every record kind the game writes.
std::vector<uint8_t> SampleFile()
{
    NrbfGraph graph;
    NrbfClass box;
    box.name = "Box";
    box.library = kLib;
    box.members.push_back({"n", NrbfMemberType::Primitive(NrbfPrimitiveType::Int64), NrbfValue::Int64(-9)});
    // The class is passed without a move because the next statement adds it again, as a second
    // object with equal content.
    const NrbfValue boxValue = graph.AddClass(box);
    // Capacity 8 and version 5 are stored with the list; two boxes leave six unused slots, which
    // are written as nulls.
    const NrbfValue list = NrbfCollections::AddList(graph, NrbfCollections::ClassElement("Box", kLib),
                                                    {boxValue, graph.AddClass(box)}, {8, 5});
    const NrbfValue floats =
        NrbfCollections::AddList(graph, NrbfCollections::PrimitiveElement(NrbfPrimitiveType::Single),
                                 {NrbfValue::Single(2.5f)}, {4, 1});
    // One value is placed in two entries, so the stream holds the text once and a reference to it
    // the second time.
    const NrbfValue shared = graph.InternString("shared");
    const std::vector<NrbfDictionaryEntry> entries = {
        {"a", NrbfValue::Bool(false)},
        {"b", shared},
        {"c", shared},
        {"d", list},
        {"e", floats},
        {"f", NrbfValue::Null()},
        {"g", NrbfValue::Char(U'é')},
        {"h", NrbfValue::Decimal("-1.25")},
    };
    // The dictionary itself is the root here, without the wrapping class of a save, so tests can
    // hand graph.Root() straight to the dictionary reader.
    graph.SetRoot(NrbfCollections::AddStringObjectDictionary(
        graph, entries, NrbfCollections::DictionaryInfoAfterAdds(entries.size())));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(NrbfWriter::TryWrite(graph, bytes));
    return bytes;
}

// For tests that only care whether a stream is accepted and why not; the graph is dropped on
// return.
bool Read(const std::vector<uint8_t>& bytes, std::string* error = nullptr,
          const NrbfReadOptions& options = Options())
{
    NrbfGraph graph;
    return NrbfReader::TryRead(bytes, options, graph, error);
}

} // namespace

TEST(NrbfReader, SampleRoundTripsThroughTheModel)
{
    const std::vector<uint8_t> bytes = SampleFile();
    NrbfGraph graph;
    ASSERT_TRUE(NrbfReader::TryRead(bytes, Options(), graph));
    std::vector<NrbfDictionaryEntry> entries;
    ASSERT_TRUE(NrbfCollections::TryReadStringObjectDictionary(graph, graph.Root(), entries));
    ASSERT_EQ(entries.size(), 8u);
    // The shared string is one object, referenced the second time.
    EXPECT_EQ(entries[1].value, entries[2].value);
    EXPECT_TRUE(entries[5].value.IsNull());
    EXPECT_EQ(entries[6].value.AsChar(), U'é');
    EXPECT_EQ(entries[7].value.DecimalText(), "-1.25");
    std::vector<NrbfValue> boxes;
    NrbfListInfo info;
    ASSERT_TRUE(NrbfCollections::TryReadList(graph, entries[3].value, boxes, &info));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(info.capacity, 8);
    EXPECT_EQ(info.version, 5);
    // The second box was written with reused metadata, so finding its member by name shows that
    // the names were carried over.
    EXPECT_EQ(NrbfGraph::MemberInt64(*graph.GetClass(boxes[1]), "n"), -9);
    std::vector<uint8_t> again;
    ASSERT_TRUE(NrbfWriter::TryWrite(graph, again));
    // Equal bytes mean that nothing was lost in the model, including capacity, version and the
    // sharing of the string.
    EXPECT_EQ(NrbfHex(again), NrbfHex(bytes));
}

TEST(NrbfReader, EveryTruncationFailsCleanly)
{
    const std::vector<uint8_t> bytes = SampleFile();
    ConsoleCapture capture;
    // Runs from the empty input to one byte short of the whole. Even the last cut must fail,
    // because it removes the end record.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        std::string error;
        EXPECT_FALSE(Read(cut, &error)) << "length " << length;
        // Searching backwards from position 0 can match only at the start, so this demands the
        // prefix and not just its presence.
        EXPECT_EQ(error.rfind("[Nrbf] ", 0), 0u) << error;
    }
    // Exactly one error line per refused stream: a reader that logged at several levels of a
    // failure, or not at all, would break the count.
    EXPECT_EQ(capture.Count(LogLevel::Error), bytes.size());
}

TEST(NrbfReader, RandomBitFlipsNeverCrash)
{
    const std::vector<uint8_t> bytes = SampleFile();
    // The fixed seed, used with plain remainders instead of library distributions, yields the same
    // damage on each run, so a failing round can be repeated.
    std::mt19937 random(1234);
    ConsoleCapture capture;
    int accepted = 0;
    for (int round = 0; round < 3000; ++round)
    {
        std::vector<uint8_t> damaged = bytes;
        // One to three flips. Two of them can hit the same bit and cancel out, and a flip inside a
        // number may leave a valid stream, so acceptance is not an error in itself.
        const int flips = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < flips; ++i)
            damaged[random() % damaged.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        NrbfGraph graph;
        std::string error;
        // An accepted stream has to be usable: the writer must manage to write the graph. A
        // refused one has to give a reason.
        if (NrbfReader::TryRead(damaged, Options(), graph, &error))
        {
            ++accepted;
            // Whatever was accepted is a sound graph: it writes without faults.
            std::vector<uint8_t> out;
            EXPECT_TRUE(NrbfWriter::TryWrite(graph, out, &error)) << error;
        }
        else
            EXPECT_FALSE(error.empty());
    }
    // At least one round must be refused; otherwise a reader that accepted anything would pass the
    // loop.
    EXPECT_LT(accepted, 3000);
}

TEST(NrbfReader, MalformedInputsFailWithTheirReason)
{
    // Returns a fresh builder by value, so each row extends its own stream and no bytes leak from
    // one row into the next.
    const auto start = []
    {
        NrbfBytes b;
        b.Header(1);
        return b;
    };
    // Each row pairs a stream with a part of the message it must produce. Matching the reason and
    // not just the failure matters, since a stream could otherwise be refused for something
    // unrelated, such as a missing end record.
    struct Row
    {
        const char* name;
        // Lengths are sometimes given as raw bytes to get past Str, which writes correct ones. FF
        // 01 decodes as 127 + 128 = 255 with a single byte of text behind it, and FF FF FF FF 7F
        // sets 35 bits where 31 are allowed.
        std::vector<uint8_t> bytes;
        // Compared as a substring, so a row need not repeat the prefix or the details around it.
        // In the row with a run of 3 nulls, for example, the array declares 2 elements.
        const char* reason;
    } rows[] = {
        {"empty", {}, "does not start with a stream header"},
        {"not a header", NrbfBytes().U8(5).Get(), "does not start with a stream header"},
        {"version 2", NrbfBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).Get(), "unsupported format version 2.0"},
        {"no end record", start().ObjectString(1, "x").Get(), "ends before the end record"},
        {"unknown record", start().U8(99).Get(), "unexpected record 99 between objects"},
        {"reference at top level", start().Reference(1).End().Get(), "unexpected record 9"},
        {"root missing", start().ObjectString(2, "x").End().Get(), "root object id 1 is not in the input"},
        {"duplicate id", start().ObjectString(1, "x").ObjectString(1, "y").End().Get(),
         "object id 1 defined twice"},
        {"dangling reference", start().U8(16).I32(1).I32(1).Reference(7).End().Get(),
         "reference to unknown object id 7"},
        {"reference to a negative id", start().U8(16).I32(1).I32(1).Reference(-3).End().Get(),
         "reference to object id -3"},
        {"unknown metadata", start().ClassWithId(1, 5).End().Get(), "class metadata id 5 is unknown"},
        {"unknown library", start().U8(5).I32(1).Str("Box").I32(0).I32(4).End().Get(),
         "names unknown library id 4"},
        {"class not allowed", start().U8(4).I32(1).Str("System.IO.FileInfo").I32(0).End().Get(),
         "class System.IO.FileInfo is not allowed"},
        {"untyped class record", start().U8(2).I32(1).Str("Box").I32(0).End().Get(),
         "without member types are not supported"},
        {"negative member count", start().U8(4).I32(1).Str("Node").I32(-1).End().Get(),
         "negative member count"},
        {"member count beyond input", start().U8(4).I32(1).Str("Node").I32(1000000).End().Get(),
         "declares 1000000 members"},
        {"string longer than input", start().U8(6).I32(1).Raw({0xFF, 0x01}).Raw({'a'}).End().Get(),
         "a string of 255 bytes"},
        {"string length over 31 bits", start().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).Get(),
         "does not fit 31 bits"},
        {"bad primitive code", start().U8(15).I32(1).I32(1).U8(4).U8(0).End().Get(), "primitive type code 4"},
        {"boolean 2", start().U8(15).I32(1).I32(1).U8(1).U8(2).End().Get(), "neither 0 nor 1"},
        {"null run past the end", start().U8(16).I32(1).I32(2).U8(13).U8(3).End().Get(),
         "run of 3 nulls past"},
        {"empty null run", start().U8(16).I32(1).I32(2).U8(13).U8(0).End().Get(), "empty run of nulls"},
        {"null run in a member",
         start().U8(4).I32(1).Str("Node").I32(1).Str("next").U8(2).U8(13).U8(2).End().Get(),
         "run of nulls outside an array"},
        {"typed primitive in a string member",
         start().U8(4).I32(1).Str("Node").I32(1).Str("s").U8(1).U8(8).U8(8).I32(1).End().Get(),
         "typed primitive where the declared type is not object"},
        {"object in a string member",
         start().U8(4).I32(1).Str("Node").I32(1).Str("s").U8(1).U8(16).I32(2).I32(0).End().Get(),
         "an array where the declared type does not allow one"},
        {"jagged array", start().U8(7).I32(1).U8(1).I32(1).I32(0).U8(2).End().Get(), "shape 1 of rank 1"},
        {"bad char", start().U8(15).I32(1).I32(1).U8(3).U8(0xC0).U8(0x80).End().Get(),
         "Char that is not UTF-8"},
        {"bad decimal", start().U8(15).I32(1).I32(1).U8(5).Str("1e5").End().Get(), "Decimal whose text"},
        // Names the writer needs: what reads must write back.
        {"system member type without a name",
         start().U8(4).I32(1).Str("Node").I32(1).Str("next").U8(3).Str("").U8(10).End().Get(),
         "a member type that names no class"},
        {"class member type without a name",
         start()
             .Library(2, kLib)
             .U8(4)
             .I32(1)
             .Str("Node")
             .I32(1)
             .Str("next")
             .U8(4)
             .Str("")
             .I32(2)
             .U8(10)
             .End()
             .Get(),
         "a member type that names no class"},
        {"class record without a name", start().U8(4).I32(1).Str("").I32(0).End().Get(),
         "a class record without a name"},
        {"library without a name", start().Library(2, "").ObjectString(1, "x").End().Get(),
         "library id 2 has no name"},
        // Texts other readers decode as UTF-8.
        {"lone continuation byte",
         start()
             .ObjectString(1, "a\x80"
                              "b")
             .End()
             .Get(),
         "a string that is not UTF-8"},
        {"overlong slash", start().ObjectString(1, "\xC0\xAF").End().Get(), "a string that is not UTF-8"},
        {"surrogate", start().ObjectString(1, "\xED\xA0\x80").End().Get(), "a string that is not UTF-8"},
        {"cut sequence", start().ObjectString(1, "ok\xE2\x82").End().Get(), "a string that is not UTF-8"},
        {"past U+10FFFF", start().ObjectString(1, "\xF4\x90\x80\x80").End().Get(),
         "a string that is not UTF-8"},
        {"bit flip in a member name",
         start().U8(4).I32(1).Str("Node").I32(1).Str("n\xE5xt").U8(2).U8(10).End().Get(),
         "a string that is not UTF-8"},
    };
    ConsoleCapture capture;
    for (const Row& row : rows)
    {
        // A new string for each row, so a reason left over from an earlier row cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(Read(row.bytes, &error)) << row.name;
        EXPECT_NE(error.find(row.reason), std::string::npos) << row.name << ": " << error;
        // The reason must reach the console too, for callers that do not ask for the error text.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, row.reason)) << row.name;
    }
}

TEST(NrbfReader, HugeDeclaredArrayLengthsFailBeforeAllocating)
{
    // The declared length is 2147483647 in these rows, while the streams are a few dozen bytes.
    // The primitive row can be refused by comparing it with the bytes left. The run of nulls
    // cannot, since five bytes stand for the whole array, so a fixed limit of 524288 elements
    // catches it.
    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } rows[] = {
        {"primitive", NrbfBytes().Header(1).U8(15).I32(1).I32(INT32_MAX).U8(6).I64(0).End().Get(),
         "an array of 2147483647 elements with"},
        {"objects as one run of nulls",
         NrbfBytes().Header(1).U8(16).I32(1).I32(INT32_MAX).U8(14).I32(INT32_MAX).End().Get(),
         "more than 524288 array elements"},
        {"strings", NrbfBytes().Header(1).U8(17).I32(1).I32(INT32_MAX).End().Get(), "more than 524288"},
        {"binary array", NrbfBytes().Header(1).U8(7).I32(1).U8(0).I32(1).I32(INT32_MAX).U8(1).End().Get(),
         "more than 524288"},
    };
    ConsoleCapture capture;
    for (const Row& row : rows)
    {
        std::string error;
        // The reason tells the early check from a later failure: a reader that allocated first
        // would run out of memory or of input instead.
        EXPECT_FALSE(Read(row.bytes, &error)) << row.name;
        EXPECT_NE(error.find(row.reason), std::string::npos) << row.name << ": " << error;
    }
}

TEST(NrbfReader, CyclesAreRefusedUnlessAllowed)
{
    // Two Node objects whose "next" members point at each other.
    NrbfBytes b;
    b.Header(1);
    // Object 1 refers to id 2 before that record exists, which the format permits; references can
    // be resolved only once the later records have been read.
    b.U8(4).I32(1).Str("Node").I32(1).Str("next").U8(2).Reference(2);
    b.ClassWithId(2, 1).Reference(1);
    b.End();
    ConsoleCapture capture;
    std::string error;
    EXPECT_FALSE(Read(b.Get(), &error));
    EXPECT_NE(error.find("reference cycle"), std::string::npos) << error;
    NrbfReadOptions options = Options();
    options.allowCycles = true;
    // The same bytes pass with the option on, so the cycle was the only reason for the refusal
    // above.
    EXPECT_TRUE(Read(b.Get(), nullptr, options));
}

TEST(NrbfReader, DeepInlineNestingIsBounded)
{
    // Value types nested inline 100 deep: each Node holds the next in a member of its own class type.
    NrbfBytes b;
    b.Header(1);
    b.U8(4).I32(1).Str("Node").I32(1).Str("next").U8(3).Str("Node");
    // Negative ids mark inline values, from -2 down to -101. Each record is the value of the
    // member opened by the one before it, so no level closes until the end.
    for (int i = 0; i < 100; ++i)
        b.ClassWithId(-2 - i, 1);
    // A single null fills the innermost member and with it completes the whole chain. The stream
    // is well formed, so only the depth limit of 64 can refuse its 100 levels.
    b.U8(10).End();
    ConsoleCapture capture;
    std::string error;
    EXPECT_FALSE(Read(b.Get(), &error));
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
}

// Counterpart of the rows with broken texts: these are the first and last code points of each
// encoded length, such as U+0080 and U+07FF for two bytes, up to U+10FFFF. A check that is one off
// at an edge would refuse valid text.
TEST(NrbfReader, WellFormedUtf8OfEveryLengthReads)
{
    // One to four bytes per character, the edges of each range included.
    const std::string text = "a\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
    NrbfGraph graph;
    ASSERT_TRUE(
        NrbfReader::TryRead(NrbfBytes().Header(1).ObjectString(1, text).End().Get(), Options(), graph));
    // The text comes back byte for byte, without normalization or replacement characters.
    EXPECT_EQ(*graph.GetString(graph.Root()), text);
}

TEST(NrbfReader, ReusedMetadataIsChargedForEveryInstance)
{
    // One class of 50 members with 2,000-byte names, then instances that reuse it at 59 bytes each:
    // every instance copies the names, so the input asks for far more than it is.
    const auto file = [](int instances)
    {
        NrbfBytes b;
        b.Header(1).U8(16).I32(1).I32(0); // the root: an empty object array
        b.U8(4).I32(2).Str("Node").I32(50);
        // The letters repeat after 26 names, so the number at the end keeps the names distinct:
        // members 0 and 26 both start with a.
        for (int m = 0; m < 50; ++m)
            b.Str(std::string(2000, static_cast<char>('a' + m % 26)) + std::to_string(m));
        // The 50 type codes precede the 50 values, so the nulls of the first instance need a loop
        // of their own.
        for (int m = 0; m < 50; ++m)
            b.U8(2);
        for (int m = 0; m < 50; ++m)
            b.U8(10);
        for (int i = 0; i < instances; ++i)
        {
            // Nine bytes for the record and 50 nulls make the 59. The ids start at 3, after the
            // root and the first instance. Nothing refers to these objects, so the cost has to be
            // counted while reading, not by walking from the root.
            b.ClassWithId(3 + i, 2);
            for (int m = 0; m < 50; ++m)
                b.U8(10);
        }
        return b.End().Get();
    };
    ConsoleCapture capture;
    NrbfReadOptions options = Options();
    // Without the fixed allowance the budget is just the input size times the factor, which makes
    // the limit below predictable.
    options.baseBytes = 0;
    // A few instances fit the budget of their input; a file of them does not.
    std::string error;
    EXPECT_TRUE(Read(file(2), &error, options)) << error;
    // About 218,000 input bytes allow some 56 million, while 2000 instances with 50 names of over
    // 2000 bytes ask for more than 200 million.
    const std::vector<uint8_t> big = file(2000);
    EXPECT_FALSE(Read(big, &error, options));
    // The expected figure is computed from the actual size, so the check still holds if the file's
    // layout changes; the 256 is the default factor and must match the options.
    EXPECT_NE(error.find("would build more than " + std::to_string(big.size() * 256) +
                         " bytes (256 per input byte)"),
              std::string::npos)
        << error;
}

TEST(NrbfReader, LegitimateStreamsStayFarBelowTheByteBudget)
{
    // The sample holds every record kind; with no base allowance it still reads at a tenth of the factor.
    const std::vector<uint8_t> bytes = SampleFile();
    NrbfReadOptions options = Options();
    options.baseBytes = 0;
    // Small inputs are the hard case, because fixed costs per object weigh most there. Passing at
    // 25 leaves about ten times the room under the default of 256.
    options.bytesPerInputByte = 25;
    std::string error;
    EXPECT_TRUE(Read(bytes, &error, options)) << error;
}
