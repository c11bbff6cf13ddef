/*
 * Converts a storage dictionary to and from a binary object graph. Serialize passes each value
 * through Writer, which returns primitives in place and adds texts, structs and records to one
 * shared graph; the entries then become the root dictionary and the graph is written as bytes.
 * Deserialize goes the other way: the reader fills a graph, and Read turns each entry back into a
 * StorageValue, recreating records through the factories of AbstractPersistentData. Record classes
 * must therefore be registered before a load. A failure of the whole graph throws, while one
 * unreadable value costs only its own entry.
 */
#include "core/storage/BinarySerializer.h"

#include "core/storage/AbstractPersistentData.h"
#include "core/storage/StorageObject.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/serialization/NrbfCollections.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfTypeName.h"
#include "engine/serialization/NrbfWriter.h"

#include <stdexcept>

using engine::NrbfClass;
using engine::NrbfCollections;
using engine::NrbfGraph;
using engine::NrbfMemberType;
using engine::NrbfPrimitiveType;
using engine::NrbfValue;

namespace
{

// Builds the graph form of a colour or vector from named floats, in the order given. The names
// must match those that Read looks up.
NrbfValue Struct(NrbfGraph& graph, const char* name,
                 std::initializer_list<std::pair<const char*, float>> members)
{
    NrbfClass instance;
    instance.name = name;
    instance.library = BinarySerializer::Library;
    instance.isValueType = true;
    for (const auto& [member, value] : members)
        instance.members.push_back(
            {member, NrbfMemberType::Primitive(NrbfPrimitiveType::Single), NrbfValue::Single(value)});
    return graph.AddClass(std::move(instance));
}

NrbfValue Text(NrbfGraph& graph, const std::string& text)
{
    // Every empty text is the runtime's one shared empty string.
    return text.empty() ? graph.InternString(text) : graph.AddString(text);
}

// Visitor for std::visit over the kinds a StorageValue can hold. It keeps the graph by reference,
// so it must not outlive it, and what it returns for a text, struct or record refers to an object
// in that graph.
class Writer
{
  public:
    explicit Writer(NrbfGraph& graph) : m_graph(graph) {}

    NrbfValue operator()(std::monostate) { return NrbfValue::Null(); }
    NrbfValue operator()(bool v) { return NrbfValue::Bool(v); }
    NrbfValue operator()(int32_t v) { return NrbfValue::Int32(v); }
    NrbfValue operator()(int64_t v) { return NrbfValue::Int64(v); }
    NrbfValue operator()(float v) { return NrbfValue::Single(v); }
    NrbfValue operator()(double v) { return NrbfValue::Double(v); }
    NrbfValue operator()(const std::string& v) { return Text(m_graph, v); }
    NrbfValue operator()(const engine::Color& c)
    {
        return Struct(m_graph, "Color", {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
    }
    NrbfValue operator()(const engine::Vector2& v)
    {
        return Struct(m_graph, "Vector2", {{"x", v.x}, {"y", v.y}});
    }
    NrbfValue operator()(const engine::Vector3& v)
    {
        return Struct(m_graph, "Vector3", {{"x", v.x}, {"y", v.y}, {"z", v.z}});
    }
    NrbfValue operator()(const std::shared_ptr<AbstractPersistentData>& record)
    {
        if (!record)
            return NrbfValue::Null();
        NrbfClass instance;
        instance.name = record->ClassName();
        instance.library = BinarySerializer::Library;
        for (const AbstractPersistentData::Field& field : record->GetFields())
        {
            const NrbfValue value = std::visit(*this, field.value);
            NrbfMemberType type = NrbfMemberType::Object();
            // A text is told by its stored kind, since its written value is a reference into the
            // graph and not a primitive. A colour, vector or nested record fits neither test and
            // ends the save with the exception below.
            if (std::holds_alternative<std::string>(field.value))
                type = NrbfMemberType::String();
            else if (value.IsPrimitive())
                type = NrbfMemberType::Primitive(value.Type());
            else
                throw std::invalid_argument("a persisted record holds primitives and texts only: " +
                                            field.name);
            instance.members.push_back({field.name, type, value});
        }
        return m_graph.AddClass(std::move(instance));
    }

  private:
    NrbfGraph& m_graph;
};

bool Read(const NrbfGraph& graph, const NrbfValue& value, StorageValue& out);

bool ReadPrimitive(const NrbfValue& value, StorageValue& out)
{
    switch (value.Type())
    {
    // The dereferences in these cases rely on the label: each accessor matches the type just
    // tested, so it has a value.
    case NrbfPrimitiveType::Boolean:
        out = *value.AsBool();
        return true;
    case NrbfPrimitiveType::Int32:
        out = *value.AsInt32();
        return true;
    case NrbfPrimitiveType::Int64:
        out = *value.AsInt64();
        return true;
    case NrbfPrimitiveType::Single:
        out = *value.AsSingle();
        return true;
    case NrbfPrimitiveType::Double:
        out = *value.AsDouble();
        return true;
    default:
        // Other numeric kinds keep their value as a double.
        if (const auto number = value.ToDouble())
        {
            out = *number;
            return true;
        }
        return false;
    }
}

bool Read(const NrbfGraph& graph, const NrbfValue& value, StorageValue& out)
{
    // Null is a value of its own: it returns true with an empty out, so its key is kept in the
    // dictionary and not skipped.
    if (value.IsNull())
    {
        out = std::monostate();
        return true;
    }
    if (value.IsPrimitive())
        return ReadPrimitive(value, out);
    if (const std::string* text = graph.GetString(value))
    {
        out = *text;
        return true;
    }
    const NrbfClass* instance = graph.GetClass(value);
    if (!instance)
        return false;
    // A missing member reads as 0, so a colour or vector with fewer members still loads.
    const auto single = [&](const char* name)
    { return NrbfGraph::MemberSingle(*instance, name).value_or(0.0f); };
    // The three struct names are tested before the factories, so a record registered under one of
    // them would not be created here.
    if (instance->name == "Color")
        out = engine::Color(single("r"), single("g"), single("b"), single("a"));
    else if (instance->name == "Vector2")
        out = engine::Vector2(single("x"), single("y"));
    else if (instance->name == "Vector3")
        out = engine::Vector3(single("x"), single("y"), single("z"));
    else if (auto record = AbstractPersistentData::Create(instance->name))
    {
        // Fields are filled one by one: a member that cannot be read, or that SetField refuses, is
        // passed over and the record is still returned.
        for (const engine::NrbfMember& member : instance->members)
        {
            StorageValue field;
            if (Read(graph, member.value, field))
                record->SetField(member.name, field);
        }
        out = std::move(record);
    }
    else
        return false;
    return true;
}

} // namespace

void BinarySerializer::Serialize(const std::any& data, std::vector<uint8_t>& out) const
{
    const StorageDictionary& dictionary = StorageObject(data);
    NrbfGraph graph;
    Writer writer(graph);
    std::vector<engine::NrbfDictionaryEntry> entries;
    entries.reserve(dictionary.Count());
    dictionary.ForEach(
        [&](const std::string& key, const StorageValue& value) {
            entries.push_back({key, std::visit(writer, value)});
        });
    // Info carries over from a loaded file, because Deserialize stores what it read on the
    // dictionary.
    const NrbfValue root = NrbfCollections::AddStringObjectDictionary(graph, entries, dictionary.Info());
    if (root.IsNull())
        throw std::runtime_error("the dictionary could not be built");
    graph.SetRoot(root);
    std::string error;
    if (!engine::NrbfWriter::TryWrite(graph, out, &error))
        throw std::runtime_error(error);
}

std::any BinarySerializer::Deserialize(std::span<const uint8_t> bytes) const
{
    engine::NrbfReadOptions options;
    // The list of accepted classes is built on each call, so kinds registered since the last load
    // are included.
    options.allowedClasses = NrbfCollections::AllowedClasses();
    for (const char* name : {"Color", "Vector2", "Vector3"})
        options.allowedClasses.push_back(name);
    for (const std::string& name : AbstractPersistentData::RegisteredKinds())
        options.allowedClasses.push_back(name);
    NrbfGraph graph;
    std::string error;
    if (!engine::NrbfReader::TryRead(bytes, options, graph, &error))
        throw std::runtime_error(error);
    const NrbfClass* root = graph.GetClass(graph.Root());
    // A readable graph with another root is not an error: the caller gets an empty std::any and
    // must check for it.
    if (!root || engine::NrbfTypeName::Base(root->name) != NrbfCollections::kDictionary)
        return std::any();
    std::vector<engine::NrbfDictionaryEntry> entries;
    engine::NrbfDictionaryInfo info;
    if (!NrbfCollections::TryReadStringObjectDictionary(graph, graph.Root(), entries, &info, &error))
        throw std::runtime_error(error);
    StorageDictionary data;
    for (const engine::NrbfDictionaryEntry& entry : entries)
    {
        // A skipped entry is absent from the result, so saving that dictionary again leaves it
        // out.
        StorageValue value;
        if (Read(graph, entry.value, value))
            data.Set(entry.key, std::move(value));
        else
            engine::Console::LogWarning(
                engine::Format("[DataStorage] Skipped {0}: a value of an unknown type", entry.key));
    }
    data.SetInfo(info);
    return data;
}
