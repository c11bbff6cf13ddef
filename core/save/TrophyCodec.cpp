#include "core/save/TrophyCodec.h"

#include "core/storage/BinarySerializer.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfRecordCursor.h"
#include "engine/serialization/NrbfRecordWriter.h"
#include "engine/serialization/NrbfTypeName.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <string>

using engine::NrbfBinaryType;
using engine::NrbfPrimitiveType;
using engine::NrbfRecordCursor;
using engine::NrbfRecordWriter;

namespace
{

// Record codes and type codes as they stand on the wire.
constexpr uint8_t kClassWithId = 1;
constexpr uint8_t kSystemClassWithMembersAndTypes = 4;
constexpr uint8_t kClassWithMembersAndTypes = 5;
constexpr uint8_t kObjectString = 6;
constexpr uint8_t kBinaryArray = 7;
constexpr uint8_t kReference = 9;
constexpr uint8_t kObjectNull = 10;
constexpr uint8_t kMessageEnd = 11;
constexpr uint8_t kNullMultiple256 = 13;
constexpr uint8_t kNullMultiple = 14;
constexpr uint8_t kPrimitiveArray = 15;

constexpr const char* kTrophyClass = "TrophyViewData";
constexpr const char* kVectorClass = "CustomVector4";
// The root is the first object and the library the second lookup, whatever the record holds.
constexpr int32_t kLibraryId = 2;
// A float array record: code, id, length, element type, four floats.
constexpr size_t kFloatRecordBytes = 1 + 4 + 4 + 1 + 16;

uint8_t Code(NrbfBinaryType kind)
{
    return static_cast<uint8_t>(kind);
}

uint8_t Code(NrbfPrimitiveType type)
{
    return static_cast<uint8_t>(type);
}

// Header, library and the trophy's class record up to its member values: the same for every trophy.
const std::vector<uint8_t>& Prefix()
{
    static const std::vector<uint8_t> bytes = []
    {
        std::vector<uint8_t> out;
        NrbfRecordWriter w(out, 512);
        w.Byte(0);
        w.Int32(1);
        w.Int32(-1);
        w.Int32(1);
        w.Int32(0);
        w.Byte(12);
        w.Int32(kLibraryId);
        w.String(BinarySerializer::Library);
        w.Byte(kClassWithMembersAndTypes);
        w.Int32(1);
        w.String(kTrophyClass);
        const char* names[] = {"colors",       "uvs",        "mainColor",    "tintColor",
                               "diffuseColor", "patternId",  "patternAngle", "levelName",
                               "levelId",      "starsCount", "isBonusLevel", "isLevelSuccess"};
        w.Int32(12);
        for (const char* name : names)
            w.String(name);
        const auto system = Code(NrbfBinaryType::SystemClass);
        const auto text = Code(NrbfBinaryType::String);
        const auto primitive = Code(NrbfBinaryType::Primitive);
        for (uint8_t kind : {system, system, text, text, text, primitive, primitive, text, primitive,
                             primitive, primitive, primitive})
            w.Byte(kind);
        const std::string listName = engine::NrbfTypeName::Generic(
            "System.Collections.Generic.List",
            {engine::NrbfTypeName::Qualified(kVectorClass, BinarySerializer::Library)});
        w.String(listName);
        w.String(listName);
        for (NrbfPrimitiveType type :
             {NrbfPrimitiveType::Int32, NrbfPrimitiveType::Single, NrbfPrimitiveType::Int32,
              NrbfPrimitiveType::Int32, NrbfPrimitiveType::Boolean, NrbfPrimitiveType::Boolean})
            w.Byte(Code(type));
        w.Int32(kLibraryId);
        return out;
    }();
    return bytes;
}

// The first list's class record after its id: the list class and its three members.
const std::vector<uint8_t>& ListMetadata()
{
    static const std::vector<uint8_t> bytes = []
    {
        std::vector<uint8_t> out;
        NrbfRecordWriter w(out, 256);
        w.String(engine::NrbfTypeName::Generic(
            "System.Collections.Generic.List",
            {engine::NrbfTypeName::Qualified(kVectorClass, BinarySerializer::Library)}));
        w.Int32(3);
        for (const char* name : {"_items", "_size", "_version"})
            w.String(name);
        w.Byte(Code(NrbfBinaryType::Class));
        w.Byte(Code(NrbfBinaryType::Primitive));
        w.Byte(Code(NrbfBinaryType::Primitive));
        w.String(std::string(kVectorClass) + "[]");
        w.Int32(kLibraryId);
        w.Byte(Code(NrbfPrimitiveType::Int32));
        w.Byte(Code(NrbfPrimitiveType::Int32));
        return out;
    }();
    return bytes;
}

// The items array's record after its id and length: a one-dimensional array of the vector class.
const std::vector<uint8_t>& ArrayMetadata()
{
    static const std::vector<uint8_t> bytes = []
    {
        std::vector<uint8_t> out;
        NrbfRecordWriter w(out, 32);
        w.Byte(Code(NrbfBinaryType::Class));
        w.String(kVectorClass);
        w.Int32(kLibraryId);
        return out;
    }();
    return bytes;
}

// The first vector's class record after its id.
const std::vector<uint8_t>& VectorMetadata()
{
    static const std::vector<uint8_t> bytes = []
    {
        std::vector<uint8_t> out;
        NrbfRecordWriter w(out, 32);
        w.String(kVectorClass);
        w.Int32(1);
        w.String("customVector4");
        w.Byte(Code(NrbfBinaryType::PrimitiveArray));
        w.Byte(Code(NrbfPrimitiveType::Single));
        w.Int32(kLibraryId);
        return out;
    }();
    return bytes;
}

// Capacity of a list after one add per item, as the runtime's lists grow: 0, 4, 8, 16, ...
int32_t Capacity(size_t count)
{
    if (count == 0)
        return 0;
    int64_t capacity = 4;
    while (capacity < static_cast<int64_t>(count))
        capacity *= 2;
    return static_cast<int32_t>(std::min<int64_t>(capacity, INT32_MAX));
}

// Bytes of an items array record holding `count` vectors.
size_t ArrayRecordBytes(size_t count)
{
    const int32_t unused = Capacity(count) - static_cast<int32_t>(count);
    return 1 + 4 + 1 + 4 + 4 + ArrayMetadata().size() + 5 * count +
           (unused == 0    ? 0
            : unused == 1  ? 1
            : unused < 256 ? 2
                           : 5);
}

// Dense lookup keys of the objects, in the graph writer's terms: the same key is the same object.
struct Keys
{
    static constexpr uint32_t kRoot = 0, kColors = 1, kUvs = 2, kEmptyText = 3, kFirstText = 4,
                              kEmptyArray = 8, kColorsArray = 9, kUvsArray = 10;
};

} // namespace

void TrophyCodec::Write(const TrophyViewData& trophy, std::vector<uint8_t>& out)
{
    out.clear();
    const size_t colors = trophy.colors.size();
    const size_t uvs = trophy.uvs.size();
    const size_t vectors = colors + uvs;
    const size_t texts = trophy.mainColor.size() + trophy.tintColor.size() + trophy.diffuseColor.size() +
                         trophy.levelName.size();
    NrbfRecordWriter w(out, Prefix().size() + ListMetadata().size() + 2 * ArrayMetadata().size() +
                                VectorMetadata().size() + 128 + texts * 3 +
                                vectors * (5 + 9 + 5 + kFloatRecordBytes));
    bool isNew = false;
    w.ObjectId(Keys::kRoot, isNew);
    w.LibraryId();
    w.Bytes(Prefix().data(), Prefix().size());

    const int32_t colorsList = w.ObjectId(Keys::kColors, isNew);
    w.Reference(colorsList);
    const int32_t uvsList = w.ObjectId(Keys::kUvs, isNew);
    w.Reference(uvsList);
    // Empty texts are one shared string, written once and referenced after; others are their own.
    uint32_t nextText = Keys::kFirstText;
    const auto text = [&](const std::string& value)
    {
        const int32_t id = w.ObjectId(value.empty() ? Keys::kEmptyText : nextText++, isNew);
        if (!isNew)
        {
            w.Reference(id);
            return;
        }
        w.Byte(kObjectString);
        w.Int32(id);
        w.String(value);
    };
    text(trophy.mainColor);
    text(trophy.tintColor);
    text(trophy.diffuseColor);
    w.Int32(trophy.patternId);
    w.Single(trophy.patternAngle);
    text(trophy.levelName);
    w.Int32(trophy.levelId);
    w.Int32(trophy.starsCount);
    w.Byte(trophy.isBonusLevel ? 1 : 0);
    w.Byte(trophy.isLevelSuccess ? 1 : 0);

    // The two lists; a list without items holds the runtime's one shared empty array.
    int32_t arrayIds[2] = {0, 0};
    bool arrayQueued[2] = {false, false};
    const size_t counts[2] = {colors, uvs};
    const int32_t listIds[2] = {colorsList, uvsList};
    for (int list = 0; list < 2; ++list)
    {
        if (list == 0)
        {
            w.Byte(kSystemClassWithMembersAndTypes);
            w.Int32(listIds[0]);
            w.Bytes(ListMetadata().data(), ListMetadata().size());
        }
        else
        {
            w.Byte(kClassWithId);
            w.Int32(listIds[1]);
            w.Int32(listIds[0]);
        }
        const uint32_t key =
            counts[list] == 0 ? Keys::kEmptyArray : (list == 0 ? Keys::kColorsArray : Keys::kUvsArray);
        arrayIds[list] = w.ObjectId(key, isNew);
        arrayQueued[list] = isNew;
        w.Reference(arrayIds[list]);
        const auto count = static_cast<int32_t>(std::min<size_t>(counts[list], INT32_MAX));
        w.Int32(count);
        w.Int32(count);
    }

    // The bulk, sized exactly and filled in place: the items arrays (a reference per vector, the unused
    // capacity as nulls), the vectors (each referencing its float array), the float arrays. Each of
    // these objects is looked up once, so their ids simply follow one another.
    size_t bulk = 1;
    for (int list = 0; list < 2; ++list)
        if (arrayQueued[list])
            bulk += ArrayRecordBytes(counts[list]);
    if (vectors > 0)
        bulk += VectorMetadata().size() + 5 + 5 + (vectors - 1) * 14 + vectors * kFloatRecordBytes;
    const size_t start = out.size();
    out.resize(start + bulk);
    uint8_t* p = out.data() + start;
    const auto id32 = [&p](int32_t value)
    {
        const auto u = static_cast<uint32_t>(value);
        p[0] = static_cast<uint8_t>(u);
        p[1] = static_cast<uint8_t>(u >> 8);
        p[2] = static_cast<uint8_t>(u >> 16);
        p[3] = static_cast<uint8_t>(u >> 24);
        p += 4;
    };
    const auto bytes = [&p](const std::vector<uint8_t>& block)
    {
        std::memcpy(p, block.data(), block.size());
        p += block.size();
    };
    const int32_t firstVectorId = w.FreshIds(static_cast<int32_t>(std::min<size_t>(vectors, INT32_MAX)));
    int32_t vectorId = firstVectorId;
    for (int list = 0; list < 2; ++list)
    {
        if (!arrayQueued[list])
            continue;
        const int32_t capacity = Capacity(counts[list]);
        *p++ = kBinaryArray;
        id32(arrayIds[list]);
        *p++ = 0;
        id32(1);
        id32(capacity);
        bytes(ArrayMetadata());
        for (size_t i = 0; i < counts[list]; ++i)
        {
            *p++ = kReference;
            id32(vectorId++);
        }
        const int32_t unused = capacity - static_cast<int32_t>(counts[list]);
        if (unused == 1)
            *p++ = kObjectNull;
        else if (unused > 1 && unused < 256)
        {
            *p++ = kNullMultiple256;
            *p++ = static_cast<uint8_t>(unused);
        }
        else if (unused >= 256)
        {
            *p++ = kNullMultiple;
            id32(unused);
        }
    }
    const int32_t firstFloatsId = w.FreshIds(static_cast<int32_t>(std::min<size_t>(vectors, INT32_MAX)));
    for (size_t i = 0; i < vectors; ++i)
    {
        const auto id = static_cast<int32_t>(firstVectorId + static_cast<int32_t>(i));
        if (i == 0)
        {
            *p++ = kClassWithMembersAndTypes;
            id32(id);
            bytes(VectorMetadata());
        }
        else
        {
            *p++ = kClassWithId;
            id32(id);
            id32(firstVectorId);
        }
        *p++ = kReference;
        id32(firstFloatsId + static_cast<int32_t>(i));
    }
    for (size_t i = 0; i < vectors; ++i)
    {
        const CustomVector4& vector = i < colors ? trophy.colors[i] : trophy.uvs[i - colors];
        *p++ = kPrimitiveArray;
        id32(firstFloatsId + static_cast<int32_t>(i));
        id32(4);
        *p++ = Code(NrbfPrimitiveType::Single);
        std::memcpy(p, vector.customVector4.data(), 16);
        p += 16;
    }
    *p++ = kMessageEnd;
}

bool TrophyCodec::TryRead(std::span<const uint8_t> bytes, TrophyViewData& out)
{
    static_assert(std::endian::native == std::endian::little, "float arrays are copied as they stand");
    NrbfRecordCursor c(bytes);
    c.Expect(Prefix());
    TrophyViewData trophy;
    c.ExpectByte(kReference);
    c.Int32();
    c.ExpectByte(kReference);
    c.Int32();
    // A text is new or a reference to one read before; which ids are right the check below proves.
    std::vector<std::pair<int32_t, std::string>> seen;
    const auto text = [&](std::string& into)
    {
        const uint8_t code = c.Byte();
        const int32_t id = c.Int32();
        if (code == kObjectString)
        {
            into = c.String();
            seen.emplace_back(id, into);
            return;
        }
        if (code != kReference)
            return c.Fail();
        const auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == id; });
        if (it == seen.end())
            return c.Fail();
        into = it->second;
    };
    text(trophy.mainColor);
    text(trophy.tintColor);
    text(trophy.diffuseColor);
    trophy.patternId = c.Int32();
    trophy.patternAngle = c.Single();
    text(trophy.levelName);
    trophy.levelId = c.Int32();
    trophy.starsCount = c.Int32();
    trophy.isBonusLevel = c.Bool();
    trophy.isLevelSuccess = c.Bool();

    int32_t counts[2] = {0, 0};
    for (int list = 0; list < 2; ++list)
    {
        c.ExpectByte(list == 0 ? kSystemClassWithMembersAndTypes : kClassWithId);
        c.Int32();
        if (list == 0)
            c.Expect(ListMetadata());
        else
            c.Int32();
        c.ExpectByte(kReference);
        c.Int32();
        counts[list] = c.Int32();
        c.Int32();
    }
    if (!c.Ok() || counts[0] < 0 || counts[1] < 0)
        return false;
    const auto colors = static_cast<size_t>(counts[0]);
    const auto uvs = static_cast<size_t>(counts[1]);
    const size_t vectors = colors + uvs;
    // Every vector takes at least a reference, a class record and its float array; a count the bytes
    // cannot hold is no file of ours. Neither is one past the graph reader's element budget.
    const size_t slots =
        18 + static_cast<size_t>(Capacity(colors)) + static_cast<size_t>(Capacity(uvs)) + 5 * vectors;
    if (vectors > c.Remaining() / (5 + 9 + 5 + kFloatRecordBytes) ||
        slots > engine::NrbfReadOptions().maxSlots)
        return false;

    // The items arrays and the vectors' records only hold ids, which the check below proves.
    // Two empty lists share the one empty array, whose record stands once.
    const bool arrayWritten[2] = {true, counts[0] > 0 || counts[1] > 0};
    for (int list = 0; list < 2; ++list)
    {
        if (!arrayWritten[list])
            continue;
        c.Bytes(ArrayRecordBytes(static_cast<size_t>(counts[list])));
    }
    if (vectors > 0)
        c.Bytes(1 + 4 + VectorMetadata().size() + 5 + (vectors - 1) * (1 + 4 + 4 + 5));
    trophy.colors.resize(colors);
    trophy.uvs.resize(uvs);
    for (size_t i = 0; i < vectors && c.Ok(); ++i)
    {
        const std::span<const uint8_t> record = c.Bytes(kFloatRecordBytes);
        if (record.empty())
            break;
        CustomVector4& vector = i < colors ? trophy.colors[i] : trophy.uvs[i - colors];
        std::memcpy(vector.customVector4.data(), record.data() + 10, 16);
    }
    c.ExpectByte(kMessageEnd);
    if (!c.Ok())
        return false;

    // Only the exact bytes this codec writes for what was read are taken: every id, count and record
    // is proved by writing them again, so what is accepted here reads the same through the graph.
    std::vector<uint8_t> again;
    Write(trophy, again);
    if (again.size() != c.Offset() || std::memcmp(again.data(), bytes.data(), again.size()) != 0)
        return false;
    out = std::move(trophy);
    return true;
}
