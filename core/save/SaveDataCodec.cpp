#include "core/save/SaveDataCodec.h"

#include "core/storage/BinarySerializer.h"
#include "engine/serialization/NrbfCollections.h"
#include "engine/serialization/NrbfRecordWriter.h"
#include "engine/serialization/NrbfTypeName.h"

#include <cstring>
#include <deque>
#include <string>
#include <type_traits>
#include <unordered_map>

using engine::NrbfBinaryType;
using engine::NrbfPrimitiveType;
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
    std::string events[4] = {
        NrbfTypeName::Generic("EventNumber", {NrbfTypeName::System("System.Boolean")}),
        NrbfTypeName::Generic("EventNumber", {NrbfTypeName::System("System.Int32")}),
        NrbfTypeName::Generic("EventNumber", {NrbfTypeName::System("System.Int64")}),
        NrbfTypeName::Generic("EventNumber", {NrbfTypeName::System("System.Double")}),
    };
};

const Names& TheNames()
{
    static const Names names;
    return names;
}

// An object written after the dictionary, in the order the pairs first reference it.
struct Queued
{
    int32_t id = 0;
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
    kFirstFree
};

class Writer
{
  public:
    Writer(NrbfRecordWriter& w) : m_w(w) {}

    void Run(const DataStoreAge::Data& data)
    {
        const Names& names = TheNames();
        const engine::NrbfDictionaryInfo info = data.dict.Info();
        const bool withPairs = info.hashSize > 0;
        bool isNew = false;
        m_w.ObjectId(kRoot, isNew);
        m_w.Byte(0);
        m_w.Int32(1);
        m_w.Int32(-1);
        m_w.Int32(1);
        m_w.Int32(0);
        m_w.Byte(12);
        m_w.Int32(m_w.LibraryId());
        m_w.String(BinarySerializer::Library);

        m_w.Byte(kClassWithMembersAndTypes);
        m_w.Int32(1);
        m_w.String("DataStoreAge+Data");
        m_w.Int32(1);
        m_w.String("dict");
        m_w.Byte(Code(NrbfBinaryType::SystemClass));
        m_w.String(names.dictionary);
        m_w.Int32(kLibraryId);
        const int32_t dictionary = m_w.ObjectId(kDictionary, isNew);
        m_w.Reference(dictionary);

        m_w.Byte(kSystemClassWithMembersAndTypes);
        m_w.Int32(dictionary);
        m_w.String(names.dictionary);
        m_w.Int32(withPairs ? 4 : 3);
        for (const char* member : {"Version", "Comparer", "HashSize", "KeyValuePairs"})
            if (withPairs || std::strcmp(member, "KeyValuePairs") != 0)
                m_w.String(member);
        const uint8_t primitive = Code(NrbfBinaryType::Primitive);
        const uint8_t system = Code(NrbfBinaryType::SystemClass);
        m_w.Byte(primitive);
        m_w.Byte(system);
        m_w.Byte(primitive);
        if (withPairs)
            m_w.Byte(system);
        m_w.Byte(Code(NrbfPrimitiveType::Int32));
        m_w.String(names.comparer);
        m_w.Byte(Code(NrbfPrimitiveType::Int32));
        if (withPairs)
            m_w.String(names.pair + "[]");
        m_w.Int32(info.version);
        const int32_t comparer = m_w.ObjectId(kComparer, isNew);
        m_w.Reference(comparer);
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
                    std::visit([&](const auto& v) { Value(v, value); }, value);
                });
        }

        while (!m_queue.empty())
        {
            const Queued next = m_queue.front();
            m_queue.pop_front();
            std::visit([&](const auto& v) { Object(v, next.id); }, *next.value);
        }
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
        if (!object)
        {
            m_w.Byte(kObjectNull);
            return;
        }
        // One object referenced from two keys is one node of the graph, written once.
        const auto [it, inserted] = m_keys.try_emplace(object.get(), m_nextKey);
        if (inserted)
            ++m_nextKey;
        bool isNew = false;
        const int32_t id = m_w.ObjectId(it->second, isNew);
        if (isNew)
            m_queue.push_back({id, &value});
        m_w.Reference(id);
    }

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
        if (isNew)
            m_emptyTrophyArray = array;
        m_w.Reference(array);
        m_w.Int32(0);
        m_w.Int32(0);
    }

    NrbfRecordWriter& m_w;
    uint32_t m_nextKey = kFirstFree;
    std::unordered_map<const void*, uint32_t> m_keys;
    std::deque<Queued> m_queue;
    int32_t m_eventMetadata[4] = {0, 0, 0, 0};
    int32_t m_listMetadata = 0;
    int32_t m_emptyTrophyArray = 0;
};

} // namespace

bool SaveDataCodec::TryWrite(const DataStoreAge::Data& data, std::vector<uint8_t>& out)
{
    out.clear();
    bool direct = data.dict.Count() == 0 || data.dict.Info().hashSize > 0;
    size_t texts = 0;
    data.dict.ForEach(
        [&](const std::string& key, const DataStoreAge::Value& value)
        {
            texts += key.size();
            if (const auto* text = std::get_if<std::string>(&value))
                texts += text->size();
            if (const auto* list = std::get_if<std::shared_ptr<TrophyList>>(&value))
                direct = direct && (!*list || (*list)->empty());
        });
    if (!direct)
        return false;
    NrbfRecordWriter w(out, 1024 + texts * 3 + data.dict.Count() * 48);
    Writer(w).Run(data);
    return true;
}
