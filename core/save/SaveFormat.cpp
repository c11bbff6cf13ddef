/*
 * Turns save records and trophy records into the runtime's binary object-graph bytes and back. The
 * plain calls hand the work to a direct codec, and where that codec declines they fall back to the
 * general graph; writing a trophy needs no fallback. On the graph route, writing makes child nodes
 * before the class that refers to them, then sets the root and serialises. Reading parses against
 * a list of allowed classes, checks the root's name and copies nodes into plain records, with one
 * DecodeBudget shared by the whole decode. The caller's record is replaced only at the very end of
 * a successful read.
 */
#include "core/save/SaveFormat.h"

#include "core/save/SaveDataCodec.h"
#include "core/save/TrophyCodec.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/serialization/NrbfCollections.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfTypeName.h"
#include "engine/serialization/NrbfWriter.h"

#include <map>

using engine::NrbfArray;
using engine::NrbfClass;
using engine::NrbfCollections;
using engine::NrbfGraph;
using engine::NrbfMemberType;
using engine::NrbfPrimitiveType;
using engine::NrbfTypeName;
using engine::NrbfValue;

namespace
{

constexpr const char* kRootClass = "DataStoreAge+Data";
constexpr const char* kTrophyClass = "TrophyViewData";
constexpr const char* kVectorClass = "CustomVector4";
// The `1 is the runtime's mark for a generic type with one type argument. Reading compares this
// open name, so one test covers every number type the class is closed over.
constexpr const char* kEventNumber = "EventNumber`1";

engine::NrbfListElement VectorElement()
{
    return NrbfCollections::ClassElement(kVectorClass, SaveFormat::Library);
}

engine::NrbfListElement TrophyElement()
{
    return NrbfCollections::ClassElement(kTrophyClass, SaveFormat::Library);
}

// The collections' own classes plus the four the records use; every other option keeps its
// default.
engine::NrbfReadOptions ReadOptions()
{
    engine::NrbfReadOptions options;
    options.allowedClasses = NrbfCollections::AllowedClasses();
    for (const char* name : {kRootClass, kTrophyClass, kVectorClass, kEventNumber})
        options.allowedClasses.push_back(name);
    return options;
}

// The runtime reads every empty text as its one shared empty string, so each is written once and
// referenced after; other texts are distinct objects.
NrbfValue Text(NrbfGraph& graph, const std::string& text)
{
    return text.empty() ? graph.InternString(text) : graph.AddString(text);
}

// Makes two nodes, the float array first because the class instance needs the value that refers to
// it. Equal vectors are not merged: each call adds new nodes.
NrbfValue AddVector(NrbfGraph& graph, const CustomVector4& vector)
{
    NrbfArray floats;
    floats.element = NrbfMemberType::Primitive(NrbfPrimitiveType::Single);
    floats.items.reserve(4);
    for (float f : vector.customVector4)
        floats.items.push_back(NrbfValue::Single(f));
    NrbfClass instance;
    instance.name = kVectorClass;
    instance.library = SaveFormat::Library;
    instance.members.push_back({"customVector4", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Single),
                                graph.AddArray(std::move(floats))});
    return graph.AddClass(std::move(instance));
}

NrbfValue AddVectorList(NrbfGraph& graph, const std::vector<CustomVector4>& vectors)
{
    std::vector<NrbfValue> items;
    items.reserve(vectors.size());
    for (const CustomVector4& vector : vectors)
        items.push_back(AddVector(graph, vector));
    // The list is described as if filled by one add per item, which fixes its capacity and
    // version. By the same rule in TrophyCodec, five vectors give a capacity of 8 and a version of
    // 5.
    return NrbfCollections::AddList(graph, VectorElement(), items,
                                    NrbfCollections::ListInfoAfterAdds(items.size()));
}

NrbfValue AddTrophy(NrbfGraph& graph, const TrophyViewData& trophy)
{
    // Taken from the same element description AddVectorList uses, so the declared member type and
    // the list node carry one name.
    const std::string listName = NrbfCollections::ListName(VectorElement());
    const auto primitive = [](NrbfPrimitiveType type) { return NrbfMemberType::Primitive(type); };
    NrbfClass instance;
    instance.name = kTrophyClass;
    instance.library = SaveFormat::Library;
    // The order is part of the layout: TrophyCodec writes the same twelve names in the same order
    // and both outputs must match byte for byte, so a change here needs the same change there.
    // Braced initialisers run left to right, so the nodes are also created in this order.
    instance.members = {
        {"colors", NrbfMemberType::SystemClass(listName), AddVectorList(graph, trophy.colors)},
        {"uvs", NrbfMemberType::SystemClass(listName), AddVectorList(graph, trophy.uvs)},
        {"mainColor", NrbfMemberType::String(), Text(graph, trophy.mainColor)},
        {"tintColor", NrbfMemberType::String(), Text(graph, trophy.tintColor)},
        {"diffuseColor", NrbfMemberType::String(), Text(graph, trophy.diffuseColor)},
        {"patternId", primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(trophy.patternId)},
        {"patternAngle", primitive(NrbfPrimitiveType::Single), NrbfValue::Single(trophy.patternAngle)},
        {"levelName", NrbfMemberType::String(), Text(graph, trophy.levelName)},
        {"levelId", primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(trophy.levelId)},
        {"starsCount", primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(trophy.starsCount)},
        {"isBonusLevel", primitive(NrbfPrimitiveType::Boolean), NrbfValue::Bool(trophy.isBonusLevel)},
        {"isLevelSuccess", primitive(NrbfPrimitiveType::Boolean), NrbfValue::Bool(trophy.isLevelSuccess)},
    };
    return graph.AddClass(std::move(instance));
}

// The type argument is chosen at compile time; whatever is not bool, int or int64_t is written as
// a Double. The class name is closed over the same primitive type that the "value" member
// declares, so the two cannot disagree.
template <typename T> NrbfValue AddEventNumber(NrbfGraph& graph, const EventNumber<T>& number)
{
    // Int32 is the starting value because the int branch below sets only the value.
    NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
    NrbfValue value;
    if constexpr (std::is_same_v<T, bool>)
    {
        type = NrbfPrimitiveType::Boolean;
        value = NrbfValue::Bool(number.Value());
    }
    else if constexpr (std::is_same_v<T, int>)
        value = NrbfValue::Int32(number.Value());
    else if constexpr (std::is_same_v<T, int64_t>)
    {
        type = NrbfPrimitiveType::Int64;
        value = NrbfValue::Int64(number.Value());
    }
    else
    {
        type = NrbfPrimitiveType::Double;
        value = NrbfValue::Double(number.Value());
    }
    NrbfClass instance;
    instance.name =
        NrbfTypeName::Generic("EventNumber", {NrbfTypeName::System(NrbfCollections::SystemName(type))});
    instance.library = SaveFormat::Library;
    instance.members.push_back({"value", NrbfMemberType::Primitive(type), value});
    return graph.AddClass(std::move(instance));
}

// Builds the node of one stored value; a shared object becomes one node, referenced where it recurs.
class ValueWriter
{
  public:
    explicit ValueWriter(NrbfGraph& graph) : m_graph(graph) {}

    NrbfValue operator()(std::monostate) { return NrbfValue::Null(); }
    NrbfValue operator()(bool value) { return NrbfValue::Bool(value); }
    NrbfValue operator()(float value) { return NrbfValue::Single(value); }
    // Texts skip the address lookup: equal non-empty texts in two entries become two nodes, and
    // only empty ones are shared, through Text.
    NrbfValue operator()(const std::string& value) { return Text(m_graph, value); }
    template <typename T> NrbfValue operator()(const std::shared_ptr<EventNumber<T>>& number)
    {
        if (!number)
            return NrbfValue::Null();
        // Identity is the object's address, not its content: two keys holding one pointer share a
        // node, while two separate numbers that both hold 5 get a node each.
        return Shared(number.get(), [&] { return AddEventNumber(m_graph, *number); });
    }
    NrbfValue operator()(const std::shared_ptr<TrophyList>& list)
    {
        if (!list)
            return NrbfValue::Null();
        // The list is shared as a whole; the trophies inside it are plain values, so each one gets
        // its own node.
        return Shared(list.get(),
                      [&]
                      {
                          std::vector<NrbfValue> items;
                          items.reserve(list->size());
                          for (const TrophyViewData& trophy : *list)
                              items.push_back(AddTrophy(m_graph, trophy));
                          return NrbfCollections::AddList(m_graph, TrophyElement(), items,
                                                          NrbfCollections::ListInfoAfterAdds(items.size()));
                      });
    }

  private:
    // Runs `make` only on the first meeting with an object and returns the stored node afterwards.
    // The node is recorded after `make` returns, which is enough because neither a number nor a
    // trophy list can contain itself.
    template <typename Make> NrbfValue Shared(const void* object, Make make)
    {
        if (const auto it = m_nodes.find(object); it != m_nodes.end())
            return it->second;
        const NrbfValue node = make();
        m_nodes.emplace(object, node);
        return node;
    }

    NrbfGraph& m_graph;
    // Keyed by address, so the entries hold only while the record being written keeps its objects
    // alive; a writer therefore serves one write.
    std::map<const void*, NrbfValue> m_nodes;
};

// Returns false so that a caller can report and leave in one statement; a null `error` just drops
// the text.
bool Fail(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}

// What decoding may build, per byte of the file and on top: one object referenced from many places
// (a trophy in every slot of a list, a vector in every colour) becomes a copy per place, so without a
// bound a small file could ask for gigabytes. A save the game wrote never shares those objects and
// builds less than a tenth of the bound.
constexpr size_t kDecodedBytesPerInputByte = 16;
// The fixed part keeps small files from being refused: a file of 1000 bytes may decode to 1048576
// + 16000 = 1064576 bytes.
constexpr size_t kDecodedBaseBytes = size_t(1) << 20;

// A running estimate of the memory the decoded record takes. Callers charge before they copy, so a
// refused item is never built.
class DecodeBudget
{
  public:
    explicit DecodeBudget(size_t inputBytes)
        : m_limit(kDecodedBaseBytes + inputBytes * kDecodedBytesPerInputByte)
    {
    }

    bool Charge(size_t bytes)
    {
        // Written as a subtraction so that a huge `bytes` cannot wrap a sum; `m_used` never passes
        // `m_limit`, so the difference cannot wrap either.
        if (m_exceeded || bytes > m_limit - m_used)
        {
            // The refusal sticks: later charges fail even if they would fit, and Exceeded() lets
            // the caller tell a spent budget from a value of the wrong kind.
            m_exceeded = true;
            return false;
        }
        m_used += bytes;
        return true;
    }
    bool ChargeText(const std::string& text) { return Charge(sizeof(std::string) + text.size()); }
    bool Exceeded() const { return m_exceeded; }
    std::string Reason() const
    {
        return engine::Format("the decoded save would take more than {0} bytes ({1} per byte of the file)",
                              m_limit, kDecodedBytesPerInputByte);
    }

  private:
    size_t m_limit;
    size_t m_used = 0;
    bool m_exceeded = false;
};

// A missing or null member counts as an empty list and succeeds; false means the node is no
// readable list or the budget ran out.
bool ReadVectorList(const NrbfGraph& graph, const NrbfClass& owner, const char* member,
                    std::vector<CustomVector4>& out, DecodeBudget& budget, std::string* error)
{
    out.clear();
    const NrbfValue* value = NrbfGraph::FindMember(owner, member);
    if (!value || value->IsNull())
        return true;
    std::vector<NrbfValue> items;
    if (!NrbfCollections::TryReadList(graph, *value, items, nullptr, error))
        return false;
    // Charged before the reserve, so an oversized list is refused before memory is taken for it.
    if (!budget.Charge(items.size() * sizeof(CustomVector4)))
        return Fail(error, budget.Reason());
    out.reserve(items.size());
    for (const NrbfValue& item : items)
    {
        // An item that is no class instance, or has no float array, still adds a default vector,
        // so the vectors after it keep their positions.
        CustomVector4 vector;
        if (const NrbfClass* instance = graph.GetClass(item))
            if (const NrbfArray* floats = graph.MemberArray(*instance, "customVector4"))
                for (size_t i = 0; i < floats->items.size() && i < 4; ++i)
                    vector.customVector4[i] = floats->items[i].AsSingle().value_or(0.0f);
        out.push_back(vector);
    }
    return true;
}

// Fills a local record and moves it into `out` last, so a failure halfway leaves the caller's
// trophy as it was.
bool ReadTrophy(const NrbfGraph& graph, const NrbfValue& node, TrophyViewData& out, DecodeBudget& budget,
                std::string* error)
{
    const NrbfClass* instance = graph.GetClass(node);
    if (!instance || NrbfTypeName::Base(instance->name) != kTrophyClass)
        return Fail(error, "the object is not a TrophyViewData");
    if (!budget.Charge(sizeof(TrophyViewData)))
        return Fail(error, budget.Reason());
    TrophyViewData trophy;
    if (!ReadVectorList(graph, *instance, "colors", trophy.colors, budget, error) ||
        !ReadVectorList(graph, *instance, "uvs", trophy.uvs, budget, error))
        return false;
    // All four texts are charged in a pass of their own, so the copies below need no failure path.
    // An absent text costs nothing.
    for (const char* name : {"mainColor", "tintColor", "diffuseColor", "levelName"})
        if (const std::string* value = graph.MemberString(*instance, name);
            value && !budget.ChargeText(*value))
            return Fail(error, budget.Reason());
    const auto text = [&](const char* name)
    {
        const std::string* value = graph.MemberString(*instance, name);
        return value ? *value : std::string();
    };
    trophy.mainColor = text("mainColor");
    trophy.tintColor = text("tintColor");
    trophy.diffuseColor = text("diffuseColor");
    // A number missing from the file keeps the default the record was constructed with, while a
    // missing flag below becomes false.
    trophy.patternId = NrbfGraph::MemberInt32(*instance, "patternId").value_or(trophy.patternId);
    trophy.patternAngle = NrbfGraph::MemberSingle(*instance, "patternAngle").value_or(trophy.patternAngle);
    trophy.levelName = text("levelName");
    trophy.levelId = NrbfGraph::MemberInt32(*instance, "levelId").value_or(trophy.levelId);
    trophy.starsCount = NrbfGraph::MemberInt32(*instance, "starsCount").value_or(trophy.starsCount);
    trophy.isBonusLevel = NrbfGraph::MemberBool(*instance, "isBonusLevel").value_or(false);
    trophy.isLevelSuccess = NrbfGraph::MemberBool(*instance, "isLevelSuccess").value_or(false);
    out = std::move(trophy);
    return true;
}

// Converts one stored value; false when its kind is none the save holds. Objects met twice map to one.
class ValueReader
{
  public:
    ValueReader(const NrbfGraph& graph, DecodeBudget& budget) : m_graph(graph), m_budget(budget) {}

    // False has two causes, a kind the save does not hold or a spent budget; the caller must ask
    // the budget which it was.
    bool Read(const NrbfValue& value, DataStoreAge::Value& out)
    {
        if (value.IsNull())
        {
            out = std::monostate();
            return true;
        }
        if (value.IsPrimitive())
        {
            // Only bool and float stand bare in the dictionary. A bare Int32, for example, is
            // rejected, since integers are stored inside an EventNumber.
            if (const auto b = value.AsBool())
                out = *b;
            else if (const auto f = value.AsSingle())
                out = *f;
            else
                return false;
            return true;
        }
        if (const std::string* text = m_graph.GetString(value))
        {
            if (!m_budget.ChargeText(*text))
                return false;
            out = *text;
            return true;
        }
        // The counterpart of ValueWriter::Shared: entries that referred to one object get the same
        // shared pointer again, so a change through one key still shows through the other. It also
        // spares a second charge for a list.
        if (const auto it = m_seen.find(value.NodeIndex()); it != m_seen.end())
        {
            out = it->second;
            return true;
        }
        const NrbfClass* instance = m_graph.GetClass(value);
        if (!instance)
            return false;
        const std::string_view base = NrbfTypeName::Base(instance->name);
        if (base == kEventNumber)
        {
            const NrbfValue* inner = NrbfGraph::FindMember(*instance, "value");
            if (!inner || !inner->IsPrimitive())
                return false;
            // The type of the stored primitive picks the EventNumber type; the type argument in
            // the class name is not consulted.
            if (const auto b = inner->AsBool())
                out = std::make_shared<EventNumber<bool>>(*b);
            else if (const auto i = inner->AsInt32())
                out = std::make_shared<EventNumber<int>>(*i);
            else if (const auto l = inner->AsInt64())
                out = std::make_shared<EventNumber<int64_t>>(*l);
            else if (const auto d = inner->AsDouble())
                out = std::make_shared<EventNumber<double>>(*d);
            else
                return false;
        }
        else if (base == NrbfCollections::kList)
        {
            // The list's element type is not looked at here; ReadTrophy rejects any item that is
            // not a trophy.
            std::vector<NrbfValue> items;
            if (!NrbfCollections::TryReadList(m_graph, value, items))
                return false;
            auto list = std::make_shared<TrophyList>();
            list->reserve(items.size());
            for (const NrbfValue& item : items)
            {
                TrophyViewData trophy;
                // One bad item rejects the whole list. No error text is asked for, because the
                // caller either reports the budget or logs the skipped key.
                if (!ReadTrophy(m_graph, item, trophy, m_budget, nullptr))
                    return false;
                list->push_back(std::move(trophy));
            }
            out = std::move(list);
        }
        else
            return false;
        // Reached only after a successful conversion, so a rejected object is tried again at its
        // next reference.
        m_seen.emplace(value.NodeIndex(), out);
        return true;
    }

  private:
    const NrbfGraph& m_graph;
    DecodeBudget& m_budget;
    std::map<int32_t, DataStoreAge::Value> m_seen;
};

} // namespace

// The graph is built only when the codec declines, so `error` can only come from the graph route.
bool SaveFormat::TryWriteData(const DataStoreAge::Data& data, std::vector<uint8_t>& out, std::string* error)
{
    return SaveDataCodec::TryWrite(data, out) || TryWriteDataThroughGraph(data, out, error);
}

bool SaveFormat::TryWriteDataThroughGraph(const DataStoreAge::Data& data, std::vector<uint8_t>& out,
                                          std::string* error)
{
    NrbfGraph graph;
    // One writer serves all entries; its node map is what lets two keys share an object.
    ValueWriter writer(graph);
    std::vector<engine::NrbfDictionaryEntry> entries;
    entries.reserve(data.dict.Count());
    data.dict.ForEach(
        [&](const std::string& key, const DataStoreAge::Value& value) {
            entries.push_back({key, std::visit(writer, value)});
        });
    // Passes on the dictionary's own bookkeeping, which reading stored with SetInfo, so a save
    // that is read and written again keeps it.
    const NrbfValue dictionary = NrbfCollections::AddStringObjectDictionary(graph, entries, data.dict.Info());
    if (dictionary.IsNull())
        return Fail(error, "the dictionary could not be built");
    NrbfClass root;
    root.name = kRootClass;
    root.library = Library;
    root.members.push_back(
        {"dict", NrbfMemberType::SystemClass(NrbfCollections::StringObjectDictionaryName()), dictionary});
    graph.SetRoot(graph.AddClass(std::move(root)));
    return engine::NrbfWriter::TryWrite(graph, out, error);
}

// The codec leaves `out` untouched when it declines, so the graph route starts from the caller's
// unchanged record.
bool SaveFormat::TryReadData(std::span<const uint8_t> bytes, DataStoreAge::Data& out, std::string* error)
{
    return SaveDataCodec::TryRead(bytes, out) || TryReadDataThroughGraph(bytes, out, error);
}

bool SaveFormat::TryReadDataThroughGraph(std::span<const uint8_t> bytes, DataStoreAge::Data& out,
                                         std::string* error)
{
    NrbfGraph graph;
    if (!engine::NrbfReader::TryRead(bytes, ReadOptions(), graph, error))
        return false;
    const NrbfClass* root = graph.GetClass(graph.Root());
    if (!root || NrbfTypeName::Base(root->name) != kRootClass)
        return Fail(error, "the root object is not a DataStoreAge+Data");
    // A root without the member is an error, but a member holding null is accepted and gives an
    // empty record.
    const NrbfValue* dict = NrbfGraph::FindMember(*root, "dict");
    if (!dict)
        return Fail(error, "the record has no dict");
    DataStoreAge::Data data;
    if (!dict->IsNull())
    {
        std::vector<engine::NrbfDictionaryEntry> entries;
        engine::NrbfDictionaryInfo info;
        if (!NrbfCollections::TryReadStringObjectDictionary(graph, *dict, entries, &info, error))
            return false;
        // Made once for the whole file: a budget per entry would let many entries together pass
        // the bound.
        DecodeBudget budget(bytes.size());
        ValueReader reader(graph, budget);
        for (const engine::NrbfDictionaryEntry& entry : entries)
        {
            DataStoreAge::Value value;
            // The key is charged first, and the value is not read at all if that is refused.
            const bool read = budget.ChargeText(entry.key) && reader.Read(entry.value, value);
            // Past the budget the file is damaged as a whole, not one entry of it.
            if (budget.Exceeded())
                return Fail(error, budget.Reason());
            // An entry of an unknown kind costs only itself: it is logged and left out, and the
            // remaining entries are still read.
            if (read)
                data.dict.Set(entry.key, std::move(value));
            else
                engine::Console::LogWarning(engine::Format(
                    "[DataStoreAge] Skipped {0}: a value of a kind the save never holds", entry.key));
        }
        // Set after the entries, so the record ends up with the bookkeeping as the file had it.
        data.dict.SetInfo(info);
    }
    out = std::move(data);
    return true;
}

// The codec's Write reports no failure, so the result is always true and the error parameter stays
// unnamed.
bool SaveFormat::TryWriteTrophy(const TrophyViewData& trophy, std::vector<uint8_t>& out, std::string*)
{
    TrophyCodec::Write(trophy, out);
    return true;
}

bool SaveFormat::TryReadTrophy(std::span<const uint8_t> bytes, TrophyViewData& out, std::string* error)
{
    return TrophyCodec::TryRead(bytes, out) || TryReadTrophyThroughGraph(bytes, out, error);
}

bool SaveFormat::TryWriteTrophyThroughGraph(const TrophyViewData& trophy, std::vector<uint8_t>& out,
                                            std::string* error)
{
    NrbfGraph graph;
    // The trophy itself is the root here, with no dictionary around it.
    graph.SetRoot(AddTrophy(graph, trophy));
    return engine::NrbfWriter::TryWrite(graph, out, error);
}

bool SaveFormat::TryReadTrophyThroughGraph(std::span<const uint8_t> bytes, TrophyViewData& out,
                                           std::string* error)
{
    NrbfGraph graph;
    if (!engine::NrbfReader::TryRead(bytes, ReadOptions(), graph, error))
        return false;
    DecodeBudget budget(bytes.size());
    // ReadTrophy checks the root's class name itself and touches `out` only on success, so nothing
    // more is needed here.
    return ReadTrophy(graph, graph.Root(), out, budget, error);
}
