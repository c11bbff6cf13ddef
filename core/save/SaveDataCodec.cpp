/*
 * Turns a DataStoreAge::Data into NRBF records and back without building an object graph, for
 * saves of one fixed shape. TryWrite checks the shape and runs a Writer, which emits the head, the
 * comparer, the pair array, the objects queued while the pairs were written, and last the shared
 * empty array. TryRead walks the same order with a cursor, joins pairs and referenced objects by
 * id, then writes the result again and compares bytes. Both directions share WriteHead and
 * TheNames, so a change to the written layout makes TryRead refuse streams in the former layout.
 */
#include "core/save/SaveDataCodec.h"

#include "core/storage/BinarySerializer.h"
#include "engine/serialization/NrbfCollections.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfRecordCursor.h"
#include "engine/serialization/NrbfRecordWriter.h"
#include "engine/serialization/NrbfTypeName.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <type_traits>
#include <unordered_map>

using engine::NrbfBinaryType;
using engine::NrbfPrimitiveType;
using engine::NrbfRecordCursor;
using engine::NrbfRecordWriter;
using engine::NrbfTypeName;

namespace
{

constexpr uint8_t kClassWithId = 1;
constexpr uint8_t kSystemClassWithMembersAndTypes = 4;
constexpr uint8_t kClassWithMembersAndTypes = 5;
constexpr uint8_t kObjectString = 6;
constexpr uint8_t kBinaryArray = 7;
constexpr uint8_t kMemberPrimitiveTyped = 8;
constexpr uint8_t kObjectNull = 10;
constexpr uint8_t kMessageEnd = 11;
// The library id that the root, event and trophy array records refer to. WriteHead writes the
// library record with the writer's own LibraryId(), so the two must agree.
constexpr int32_t kLibraryId = 2;

uint8_t Code(NrbfBinaryType kind)
{
    return static_cast<uint8_t>(kind);
}

uint8_t Code(NrbfPrimitiveType type)
{
    return static_cast<uint8_t>(type);
}

struct Names
{
    std::string dictionary = engine::NrbfCollections::StringObjectDictionaryName();
    std::string comparer = NrbfTypeName::Generic("System.Collections.Generic.GenericEqualityComparer",
                                                 {NrbfTypeName::System("System.String")});
    std::string pair =
        NrbfTypeName::Generic("System.Collections.Generic.KeyValuePair",
                              {NrbfTypeName::System("System.String"), NrbfTypeName::System("System.Object")});
    std::string trophyList =
        NrbfTypeName::Generic("System.Collections.Generic.List",
                              {NrbfTypeName::Qualified("TrophyViewData", BinarySerializer::Library)});
    // The position is the kind number used by Writer::Object and TryRead: 0 bool, 1 int, 2
    // int64_t, 3 double. Reordering the names means changing both.
    std::string events[4] = {
        NrbfTypeName::Generic("EventNumber", {NrbfTypeName::System("System.Boolean")}),
        NrbfTypeName::Generic("EventNumber", {NrbfTypeName::System("System.Int32")}),
        NrbfTypeName::Generic("EventNumber", {NrbfTypeName::System("System.Int64")}),
        NrbfTypeName::Generic("EventNumber", {NrbfTypeName::System("System.Double")}),
    };
};

// Built on the first call and kept for the process, so the generic type names are put together
// once rather than for each save.
const Names& TheNames()
{
    static const Names names;
    return names;
}

// An object written after the dictionary, in the order the pairs first reference it.
struct Queued
{
    int32_t id = 0;
    // Points into the dictionary being written, so the dictionary must stay unchanged until the
    // queue is empty.
    const DataStoreAge::Value* value = nullptr;
};

// Dense lookup keys in the graph writer's terms; the same key is the same object.
enum Key : uint32_t
{
    kRoot,
    kDictionary,
    kComparer,
    kPairs,
    kEmptyText,
    kEmptyTrophyArray,
    // Writer::m_nextKey starts here and hands out one key for each dictionary key, each non-empty
    // text value and each distinct shared object, so none of them can collide with the fixed keys
    // above.
    kFirstFree
};

// Header, library, the root record and the dictionary's record up to its member values: the same for
// every save with pairs, and for every save without.
void WriteHead(NrbfRecordWriter& w, bool withPairs)
{
    const Names& names = TheNames();
    bool isNew = false;
    // Registers the root before any other object. The returned id is not used: the header and the
    // root record below write it as the literal 1.
    w.ObjectId(kRoot, isNew);
    w.Byte(0);
    w.Int32(1);
    w.Int32(-1);
    w.Int32(1);
    w.Int32(0);
    w.Byte(12);
    w.Int32(w.LibraryId());
    w.String(BinarySerializer::Library);

    w.Byte(kClassWithMembersAndTypes);
    w.Int32(1);
    w.String("DataStoreAge+Data");
    w.Int32(1);
    w.String("dict");
    w.Byte(Code(NrbfBinaryType::SystemClass));
    w.String(names.dictionary);
    w.Int32(kLibraryId);
    const int32_t dictionary = w.ObjectId(kDictionary, isNew);
    w.Reference(dictionary);

    w.Byte(kSystemClassWithMembersAndTypes);
    w.Int32(dictionary);
    w.String(names.dictionary);
    // Member count, names, types and the trailing type details must agree. With pairs there are
    // four members and the record ends with the pair array's type name; without them there are
    // three and it ends after the hash size's type.
    w.Int32(withPairs ? 4 : 3);
    for (const char* member : {"Version", "Comparer", "HashSize", "KeyValuePairs"})
        if (withPairs || std::strcmp(member, "KeyValuePairs") != 0)
            w.String(member);
    const uint8_t primitive = Code(NrbfBinaryType::Primitive);
    const uint8_t system = Code(NrbfBinaryType::SystemClass);
    w.Byte(primitive);
    w.Byte(system);
    w.Byte(primitive);
    if (withPairs)
        w.Byte(system);
    w.Byte(Code(NrbfPrimitiveType::Int32));
    w.String(names.comparer);
    w.Byte(Code(NrbfPrimitiveType::Int32));
    if (withPairs)
        w.String(names.pair + "[]");
}

class Writer
{
  public:
    // Borrows the record writer. One Writer serves one Run, because keys, metadata ids and the
    // queue carry over in its fields.
    Writer(NrbfRecordWriter& w) : m_w(w) {}

    void Run(const DataStoreAge::Data& data)
    {
        const Names& names = TheNames();
        const engine::NrbfDictionaryInfo info = data.dict.Info();
        // A hash size of zero or less selects the layout without a pair array. TryWrite lets such
        // a dictionary through only when it has no entries, so no pair is dropped.
        const bool withPairs = info.hashSize > 0;
        const uint8_t system = Code(NrbfBinaryType::SystemClass);
        bool isNew = false;
        WriteHead(m_w, withPairs);
        m_w.Int32(info.version);
        // Ids are asked for at the point of first reference, comparer before pairs. Moving these
        // calls changes the numbering, and with it the bytes TryRead compares.
        const int32_t comparer = m_w.ObjectId(kComparer, isNew);
        m_w.Reference(comparer);
        // The clamp writes a negative hash size as 0, for example -1 as 0, in keeping with the
        // layout chosen above.
        m_w.Int32(std::max(info.hashSize, 0));
        int32_t pairs = 0;
        if (withPairs)
        {
            pairs = m_w.ObjectId(kPairs, isNew);
            m_w.Reference(pairs);
        }

        m_w.Byte(kSystemClassWithMembersAndTypes);
        m_w.Int32(comparer);
        m_w.String(names.comparer);
        m_w.Int32(0);

        if (withPairs)
        {
            // An emptied dictionary that still has a positive hash size also comes here: it gets
            // an array of length 0 and no pair metadata.
            m_w.Byte(kBinaryArray);
            m_w.Int32(pairs);
            m_w.Byte(0);
            m_w.Int32(1);
            m_w.Int32(static_cast<int32_t>(data.dict.Count()));
            m_w.Byte(system);
            m_w.String(names.pair);
            int32_t pairMetadata = 0;
            data.dict.ForEach(
                [&](const std::string& key, const DataStoreAge::Value& value)
                {
                    const int32_t id = m_w.InlineId();
                    // The first pair carries the full class description; later pairs name its id
                    // instead. With three pairs the member names "key" and "value" are written
                    // once and pairs two and three take the short form. Zero means that no
                    // description has been written yet.
                    if (pairMetadata == 0)
                    {
                        pairMetadata = id;
                        m_w.Byte(kSystemClassWithMembersAndTypes);
                        m_w.Int32(id);
                        m_w.String(names.pair);
                        m_w.Int32(2);
                        m_w.String("key");
                        m_w.String("value");
                        m_w.Byte(Code(NrbfBinaryType::String));
                        m_w.Byte(Code(NrbfBinaryType::Object));
                    }
                    else
                    {
                        m_w.Byte(kClassWithId);
                        m_w.Int32(id);
                        m_w.Int32(pairMetadata);
                    }
                    // Keys are objects of their own, even when equal to another text.
                    NewText(m_nextKey++, key);
                    // The visitor hands over both the held alternative and the whole variant,
                    // because the shared object overload queues the variant's address for later.
                    std::visit([&](const auto& v) { Value(v, value); }, value);
                });
        }

        // Writes the objects behind the references made by the pairs, first referenced first.
        // Object never adds to the queue, so the loop ends once each queued entry has been
        // written.
        while (!m_queue.empty())
        {
            const Queued next = m_queue.front();
            m_queue.pop_front();
            std::visit([&](const auto& v) { Object(v, next.id); }, *next.value);
        }
        // Written once, after the lists that refer to it. The id stays 0 when no list was written,
        // and then the record is left out.
        if (m_emptyTrophyArray != 0)
        {
            m_w.Byte(kBinaryArray);
            m_w.Int32(m_emptyTrophyArray);
            m_w.Byte(0);
            m_w.Int32(1);
            m_w.Int32(0);
            m_w.Byte(Code(NrbfBinaryType::Class));
            m_w.String("TrophyViewData");
            m_w.Int32(kLibraryId);
        }
        m_w.Byte(kMessageEnd);
    }

  private:
    // Writes the text under a new id the first time a key is seen and a reference to that id
    // afterwards. Only kEmptyText is ever passed twice, since other callers use up a fresh key.
    void NewText(uint32_t key, const std::string& text)
    {
        bool isNew = false;
        const int32_t id = m_w.ObjectId(key, isNew);
        if (!isNew)
        {
            m_w.Reference(id);
            return;
        }
        m_w.Byte(kObjectString);
        m_w.Int32(id);
        m_w.String(text);
    }

    void Value(std::monostate, const DataStoreAge::Value&) { m_w.Byte(kObjectNull); }
    void Value(bool b, const DataStoreAge::Value&)
    {
        m_w.Byte(kMemberPrimitiveTyped);
        m_w.Byte(Code(NrbfPrimitiveType::Boolean));
        m_w.Byte(b ? 1 : 0);
    }
    void Value(float f, const DataStoreAge::Value&)
    {
        m_w.Byte(kMemberPrimitiveTyped);
        m_w.Byte(Code(NrbfPrimitiveType::Single));
        m_w.Single(f);
    }
    // The runtime reads every empty text as its one shared empty string.
    void Value(const std::string& text, const DataStoreAge::Value&)
    {
        NewText(text.empty() ? kEmptyText : m_nextKey++, text);
    }
    template <typename T> void Value(const std::shared_ptr<T>& object, const DataStoreAge::Value& value)
    {
        // A null pointer becomes a null record and takes no key or id. Reading it back gives the
        // empty variant state, not a typed null pointer.
        if (!object)
        {
            m_w.Byte(kObjectNull);
            return;
        }
        // One object referenced from two keys is one node of the graph, written once.
        const auto [it, inserted] = m_keys.try_emplace(object.get(), m_nextKey);
        // The key counter moves on only for an address not met before, so a repeated object finds
        // its first key again.
        if (inserted)
            ++m_nextKey;
        bool isNew = false;
        const int32_t id = m_w.ObjectId(it->second, isNew);
        // Only the first reference queues the object. If two keys hold the same EventNumber, both
        // write a reference to one id and the object's record follows once.
        if (isNew)
            m_queue.push_back({id, &value});
        m_w.Reference(id);
    }

    // Completes the visit for the kinds that Value writes in place. They are never queued, so this
    // overload has nothing to write.
    template <typename T> void Object(const T&, int32_t) {}
    template <typename T> void Object(const std::shared_ptr<EventNumber<T>>& number, int32_t id)
    {
        int kind = 3;
        NrbfPrimitiveType type = NrbfPrimitiveType::Double;
        if constexpr (std::is_same_v<T, bool>)
            kind = 0, type = NrbfPrimitiveType::Boolean;
        else if constexpr (std::is_same_v<T, int>)
            kind = 1, type = NrbfPrimitiveType::Int32;
        else if constexpr (std::is_same_v<T, int64_t>)
            kind = 2, type = NrbfPrimitiveType::Int64;
        // Each kind describes its class once, on its first object. Later objects of that kind give
        // only their own id and the id of that first one.
        if (m_eventMetadata[kind] == 0)
        {
            m_eventMetadata[kind] = id;
            m_w.Byte(kClassWithMembersAndTypes);
            m_w.Int32(id);
            m_w.String(TheNames().events[kind]);
            m_w.Int32(1);
            m_w.String("value");
            m_w.Byte(Code(NrbfBinaryType::Primitive));
            m_w.Byte(Code(type));
            m_w.Int32(kLibraryId);
        }
        else
        {
            m_w.Byte(kClassWithId);
            m_w.Int32(id);
            m_w.Int32(m_eventMetadata[kind]);
        }
        const T value = number->Value();
        if constexpr (std::is_same_v<T, bool>)
            m_w.Byte(value ? 1 : 0);
        else if constexpr (std::is_same_v<T, int>)
            m_w.Int32(value);
        else
        {
            // Eight-byte values go out as two 32-bit halves, low half first. An int64_t of
            // 4294967298 is 2^32 + 2, so it is written as 2 and then 1. Copying the bits lets a
            // double take the same path.
            uint64_t raw = 0;
            std::memcpy(&raw, &value, 8);
            m_w.Int32(static_cast<int32_t>(static_cast<uint32_t>(raw)));
            m_w.Int32(static_cast<int32_t>(static_cast<uint32_t>(raw >> 32)));
        }
    }
    // Only empty lists come here (the caller hands full ones to the graph): the shared empty array.
    void Object(const std::shared_ptr<TrophyList>&, int32_t id)
    {
        if (m_listMetadata == 0)
        {
            m_listMetadata = id;
            m_w.Byte(kSystemClassWithMembersAndTypes);
            m_w.Int32(id);
            m_w.String(TheNames().trophyList);
            m_w.Int32(3);
            for (const char* member : {"_items", "_size", "_version"})
                m_w.String(member);
            m_w.Byte(Code(NrbfBinaryType::Class));
            m_w.Byte(Code(NrbfBinaryType::Primitive));
            m_w.Byte(Code(NrbfBinaryType::Primitive));
            m_w.String("TrophyViewData[]");
            m_w.Int32(kLibraryId);
            m_w.Byte(Code(NrbfPrimitiveType::Int32));
            m_w.Byte(Code(NrbfPrimitiveType::Int32));
        }
        else
        {
            m_w.Byte(kClassWithId);
            m_w.Int32(id);
            m_w.Int32(m_listMetadata);
        }
        bool isNew = false;
        const int32_t array = m_w.ObjectId(kEmptyTrophyArray, isNew);
        // The id is remembered on the first list only, so that Run writes the array afterwards.
        // Three empty lists give three references and one array record.
        if (isNew)
            m_emptyTrophyArray = array;
        m_w.Reference(array);
        // Size and version are both written as zero. A stream whose list has another version
        // therefore fails TryRead's final comparison.
        m_w.Int32(0);
        m_w.Int32(0);
    }

    NrbfRecordWriter& m_w;
    uint32_t m_nextKey = kFirstFree;
    // Keyed by address. The dictionary's shared pointers keep the objects alive during Run, so an
    // address cannot come to mean another object.
    std::unordered_map<const void*, uint32_t> m_keys;
    std::deque<Queued> m_queue;
    int32_t m_eventMetadata[4] = {0, 0, 0, 0};
    int32_t m_listMetadata = 0;
    int32_t m_emptyTrophyArray = 0;
};

} // namespace

// Returns false, with the output already emptied, when the save does not have the shape the Writer
// handles.
bool SaveDataCodec::TryWrite(const DataStoreAge::Data& data, std::vector<uint8_t>& out)
{
    out.clear();
    // Entries without a positive hash size are refused, because Run would choose the layout
    // without pairs and lose them. An empty dictionary passes with any hash size.
    bool direct = data.dict.Count() == 0 || data.dict.Info().hashSize > 0;
    size_t texts = 0;
    data.dict.ForEach(
        [&](const std::string& key, const DataStoreAge::Value& value)
        {
            texts += key.size();
            if (const auto* text = std::get_if<std::string>(&value))
                texts += text->size();
            // A null list or an empty one can be written here; a single list with one trophy
            // refuses the whole save.
            if (const auto* list = std::get_if<std::shared_ptr<TrophyList>>(&value))
                direct = direct && (!*list || (*list)->empty());
        });
    if (!direct)
        return false;
    // The second argument grows with the text bytes and the pair count: 10 pairs with 200 bytes of
    // text give 1024 + 600 + 480 = 2104.
    NrbfRecordWriter w(out, 1024 + texts * 3 + data.dict.Count() * 48);
    Writer(w).Run(data);
    return true;
}

namespace
{

std::vector<uint8_t> Block(void (*write)(NrbfRecordWriter&))
{
    std::vector<uint8_t> out;
    NrbfRecordWriter w(out, 512);
    write(w);
    return out;
}

// Keeps both head variants after the first call. They come from WriteHead itself, so the prefix
// that TryRead expects cannot drift from what the Writer emits.
const std::vector<uint8_t>& HeadBlock(bool withPairs)
{
    static const std::vector<uint8_t> with = Block([](NrbfRecordWriter& w) { WriteHead(w, true); });
    static const std::vector<uint8_t> without = Block([](NrbfRecordWriter& w) { WriteHead(w, false); });
    return withPairs ? with : without;
}

bool StartsWith(std::span<const uint8_t> bytes, const std::vector<uint8_t>& block)
{
    // The size is tested first so that memcmp never reads past a span shorter than the block.
    return bytes.size() >= block.size() && std::memcmp(bytes.data(), block.data(), block.size()) == 0;
}

// A pair's value that references an object of the stream: an earlier text or an object written later.
struct Pending
{
    size_t pair = 0;
    int32_t id = 0;
};

// Reads the member value that Writer::Object wrote for the kind and creates a new object without
// handlers.
template <typename T> void ReadEvent(NrbfRecordCursor& c, DataStoreAge::Value& out)
{
    if constexpr (std::is_same_v<T, bool>)
        out = std::make_shared<EventNumber<bool>>(c.Bool());
    else if constexpr (std::is_same_v<T, int>)
        out = std::make_shared<EventNumber<int>>(c.Int32());
    else
    {
        const auto low = static_cast<uint32_t>(c.Int32());
        const auto high = static_cast<uint32_t>(c.Int32());
        // Joins the halves in the order they were written: low 2 and high 1 give 4294967298 again.
        const uint64_t raw = static_cast<uint64_t>(high) << 32 | low;
        T value{};
        std::memcpy(&value, &raw, 8);
        out = std::make_shared<EventNumber<T>>(value);
    }
}

} // namespace

// Returns true and replaces the output only when the whole stream was understood; on each false
// the output is left as it was. Parsing may skip ids and fixed fields because the comparison at
// the end covers them.
bool SaveDataCodec::TryRead(std::span<const uint8_t> bytes, DataStoreAge::Data& out)
{
    const Names& names = TheNames();
    // The two heads differ in their member count, 4 against 3, so at most one of them can match.
    const bool withPairs = StartsWith(bytes, HeadBlock(true));
    if (!withPairs && !StartsWith(bytes, HeadBlock(false)))
        return false;
    NrbfRecordCursor c(bytes);
    // Steps over the head already compared, leaving the cursor at the first member value, the
    // version.
    c.Bytes(HeadBlock(withPairs).size());
    engine::NrbfDictionaryInfo info;
    info.version = c.Int32();
    c.ExpectByte(9);
    c.Int32();
    info.hashSize = c.Int32();
    if (withPairs)
    {
        c.ExpectByte(9);
        c.Int32();
    }
    c.ExpectByte(kSystemClassWithMembersAndTypes);
    c.Int32();
    if (c.String() != names.comparer || c.Int32() != 0)
        return false;

    std::vector<std::pair<std::string, DataStoreAge::Value>> pairs;
    std::vector<Pending> pending;
    std::vector<std::pair<int32_t, std::string>> texts;
    if (withPairs)
    {
        c.ExpectByte(kBinaryArray);
        c.Int32();
        c.ExpectByte(0);
        if (c.Int32() != 1)
            return false;
        const int32_t count = c.Int32();
        c.ExpectByte(Code(NrbfBinaryType::SystemClass));
        // A pair takes ten bytes at least; a count the bytes cannot hold is no save of ours.
        if (!c.Ok() || c.String() != names.pair || count < 0 ||
            static_cast<size_t>(count) > c.Remaining() / 10)
            return false;
        // The count was checked against the remaining bytes before this allocation. With 25 bytes
        // left, at most 2 pairs are accepted.
        pairs.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < pairs.size() && c.Ok(); ++i)
        {
            if (i == 0)
            {
                c.ExpectByte(kSystemClassWithMembersAndTypes);
                c.Int32();
                // The reads depend on the left-to-right order of ||: each one moves the cursor to
                // the field the next one expects.
                if (c.String() != names.pair || c.Int32() != 2 || c.String() != "key" ||
                    c.String() != "value")
                    return false;
                c.ExpectByte(Code(NrbfBinaryType::String));
                c.ExpectByte(Code(NrbfBinaryType::Object));
            }
            else
            {
                c.ExpectByte(kClassWithId);
                c.Int32();
                c.Int32();
            }
            c.ExpectByte(kObjectString);
            c.Int32();
            pairs[i].first = c.String();
            const uint8_t code = c.Byte();
            // The pair's value was default-constructed as std::monostate, which already stands for
            // null.
            if (code == kObjectNull)
                continue;
            if (code == kMemberPrimitiveTyped)
            {
                const uint8_t type = c.Byte();
                if (type == Code(NrbfPrimitiveType::Boolean))
                    pairs[i].second = c.Bool();
                else if (type == Code(NrbfPrimitiveType::Single))
                    pairs[i].second = c.Single();
                else
                    return false;
            }
            else if (code == kObjectString)
            {
                const int32_t id = c.Int32();
                // The text is kept with its id because a later pair may refer to it, as the Writer
                // does for a second empty text.
                texts.emplace_back(id, c.String());
                pairs[i].second = texts.back().second;
            }
            else if (code == 9)
                pending.push_back({i, c.Int32()});
            else
                return false;
        }
    }

    // The objects the pairs reference, in the order they were first referenced.
    std::unordered_map<int32_t, DataStoreAge::Value> objects;
    std::unordered_map<int32_t, int> eventKinds; // metadata id -> kind
    int32_t listMetadata = 0;
    // Counted apart from the other objects because each list adds three more to the slot sum
    // below.
    size_t lists = 0;
    for (;;)
    {
        const uint8_t code = c.Byte();
        // Input that ends before the message end record is refused here, as is a failure left over
        // from the pair loop.
        if (!c.Ok())
            return false;
        if (code == kMessageEnd)
            break;
        const int32_t id = c.Int32();
        int kind = -1;
        bool list = false;
        if (code == kClassWithMembersAndTypes)
        {
            const std::string name = c.String();
            for (int k = 0; k < 4; ++k)
                if (name == names.events[k])
                    kind = k;
            if (kind < 0 || c.Int32() != 1 || c.String() != "value")
                return false;
            c.ExpectByte(Code(NrbfBinaryType::Primitive));
            c.Byte();
            if (c.Int32() != kLibraryId)
                return false;
            // Remembers which kind this id described, so that a short record naming it can be read
            // with the right value type.
            eventKinds[id] = kind;
        }
        else if (code == kSystemClassWithMembersAndTypes)
        {
            if (c.String() != names.trophyList)
                return false;
            // The rest of the list's metadata the check below proves.
            c.Int32();
            for (int member = 0; member < 3; ++member)
                c.String();
            c.Bytes(3);
            c.String();
            c.Bytes(4 + 2);
            listMetadata = id;
            list = true;
        }
        else if (code == kClassWithId)
        {
            // The short form must name a class already described in this stream; an unknown id
            // leaves no way to tell what follows.
            const int32_t metadata = c.Int32();
            if (const auto it = eventKinds.find(metadata); it != eventKinds.end())
                kind = it->second;
            else if (metadata == listMetadata && listMetadata != 0)
                list = true;
            else
                return false;
        }
        else if (code == kBinaryArray)
        {
            // The shared empty array of the trophy lists, last.
            c.Bytes(1 + 4 + 4 + 1);
            c.String();
            c.Int32();
            // The array is no value of a pair, so it skips the part that stores an object.
            continue;
        }
        else
            return false;

        DataStoreAge::Value value;
        if (list)
        {
            c.ExpectByte(9);
            c.Int32();
            // Only lists of size zero are taken, which is why no trophy elements are ever read.
            if (c.Int32() != 0)
                return false;
            c.Int32();
            value = std::make_shared<TrophyList>();
            ++lists;
        }
        else if (kind == 0)
            ReadEvent<bool>(c, value);
        else if (kind == 1)
            ReadEvent<int>(c, value);
        else if (kind == 2)
            ReadEvent<int64_t>(c, value);
        else
            ReadEvent<double>(c, value);
        // An id may name one object only; a second object with the same id refuses the stream.
        if (!objects.emplace(id, std::move(value)).second)
            return false;
    }
    if (!c.Ok())
        return false;

    // References are resolved only now because the object records come after the pair array.
    for (const Pending& p : pending)
    {
        // Copying the variant copies the shared pointer, so two pairs with the same id share one
        // object again and the rewrite below emits it once.
        if (const auto it = objects.find(p.id); it != objects.end())
            pairs[p.pair].second = it->second;
        else if (const auto text =
                     std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == p.id; });
                 text != texts.end())
            pairs[p.pair].second = text->second;
        else
            return false;
    }
    // The graph reader's element budget holds here too.
    const size_t slots = 4 + 3 * pairs.size() + objects.size() + 3 * lists;
    // For example, 10 pairs and 4 objects, one of them a list, count as 4 + 30 + 4 + 3 = 41 slots.
    if (slots > engine::NrbfReadOptions().maxSlots)
        return false;

    DataStoreAge::Data data;
    for (auto& [key, value] : pairs)
        data.dict.Set(key, std::move(value));
    // Applied after the pairs are set, so the version and hash size from the stream have the last
    // word. The rewrite takes both from here.
    data.dict.SetInfo(info);

    // Only the exact bytes the writer makes of what was read are taken: every id, count and record is
    // proved by writing them again, so what is accepted here reads the same through the graph.
    std::vector<uint8_t> again;
    // The length is compared with what the cursor consumed, which also keeps memcmp inside the
    // input. Bytes after the message end record are not looked at.
    if (!TryWrite(data, again) || again.size() != c.Offset() ||
        std::memcmp(again.data(), bytes.data(), again.size()) != 0)
        return false;
    out = std::move(data);
    return true;
}
