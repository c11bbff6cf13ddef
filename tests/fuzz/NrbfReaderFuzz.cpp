// Feeds arbitrary bytes to the object-graph reader. Whatever it accepts must write back, and what was
// written must read back to the same bytes again.
//
// The mutator knows the format: an input the reader takes is mutated as a graph (names, counts of
// members and elements, shared references, texts) and written again, then now and then one number of
// the written records (an id, a count, a length) is replaced by an edge value. So most inputs are
// whole records with one thing wrong, which bytes flipped at random rarely reach.
#include "engine/core/Console.h"
#include "engine/serialization/NrbfCollections.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

using namespace engine;

namespace
{

const std::string kLib = "Craftball, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

NrbfReadOptions Options()
{
    NrbfReadOptions options;
    options.allowedClasses = NrbfCollections::AllowedClasses();
    for (const char* name : {"DataStoreAge+Data", "EventNumber`1", "TrophyViewData", "CustomVector4",
                             "PowerUp+Data", "Upgradable+PersistentData", "A", "B"})
        options.allowedClasses.push_back(name);
    return options;
}

const NrbfReadOptions& TheOptions()
{
    static const NrbfReadOptions options = Options();
    return options;
}

// A save-like graph: a dictionary of a flag, texts (one shared), a list of class instances each with
// a float array, a value type inside a class, and a list of primitives.
NrbfGraph Seed(std::minstd_rand& rng)
{
    NrbfGraph graph;
    std::vector<NrbfValue> items;
    const int count = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < count; ++i)
    {
        NrbfArray floats;
        floats.element = NrbfMemberType::Primitive(NrbfPrimitiveType::Single);
        floats.items.assign(4, NrbfValue::Single(static_cast<float>(i)));
        NrbfClass inner;
        inner.name = "B";
        inner.library = kLib;
        inner.members.push_back(
            {"v", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(i)});
        NrbfClass a;
        a.name = "A";
        a.library = kLib;
        a.members.push_back({"values", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Single),
                             graph.AddArray(std::move(floats))});
        a.members.push_back({"name", NrbfMemberType::String(), graph.AddString("item" + std::to_string(i))});
        a.members.push_back({"inner", NrbfMemberType::Class("B", kLib), graph.AddClass(std::move(inner))});
        a.members.push_back(
            {"on", NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean), NrbfValue::Bool(i % 2)});
        items.push_back(graph.AddClass(std::move(a)));
    }
    const NrbfValue list = NrbfCollections::AddList(graph, NrbfCollections::ClassElement("A", kLib), items,
                                                    NrbfCollections::ListInfoAfterAdds(items.size()));
    const NrbfValue numbers = NrbfCollections::AddList(
        graph, NrbfCollections::PrimitiveElement(NrbfPrimitiveType::Double),
        {NrbfValue::Double(1.5), NrbfValue::Double(-2)}, NrbfCollections::ListInfoAfterAdds(2));
    const NrbfValue shared = graph.InternString("shared");
    const std::vector<NrbfDictionaryEntry> entries = {
        {"flag", NrbfValue::Bool(true)},
        {"text", shared},
        {"again", shared},
        {"list", list},
        {"numbers", numbers},
        {"nothing", NrbfValue::Null()},
    };
    graph.SetRoot(NrbfCollections::AddStringObjectDictionary(
        graph, entries, NrbfCollections::DictionaryInfoAfterAdds(entries.size())));
    return graph;
}

std::string MutatedText(const std::string& text, std::minstd_rand& rng)
{
    switch (rng() % 5)
    {
    case 0:
        return std::string();
    case 1:
        return std::string(1 + rng() % 3000, static_cast<char>('a' + rng() % 26));
    case 2:
        return text + text;
    case 3:
        return text.empty() ? "x" : text.substr(0, text.size() / 2);
    default:
        return "A";
    }
}

// Every slot of the graph that holds a value: members and elements.
std::vector<NrbfValue*> Slots(NrbfGraph& graph)
{
    std::vector<NrbfValue*> slots;
    for (size_t i = 0; i < graph.NodeCount(); ++i)
    {
        NrbfNode& node = graph.Node(i);
        if (auto* instance = std::get_if<NrbfClass>(&node.content))
            for (NrbfMember& member : instance->members)
                slots.push_back(&member.value);
        else if (auto* array = std::get_if<NrbfArray>(&node.content))
            for (NrbfValue& item : array->items)
                slots.push_back(&item);
    }
    return slots;
}

void MutateGraph(NrbfGraph& graph, std::minstd_rand& rng)
{
    if (graph.NodeCount() == 0)
        return;
    NrbfNode& node = graph.Node(rng() % graph.NodeCount());
    switch (rng() % 7)
    {
    case 0: // a name: of a member or of the class
        if (auto* instance = std::get_if<NrbfClass>(&node.content))
        {
            if (!instance->members.empty() && rng() % 2)
            {
                NrbfMember& member = instance->members[rng() % instance->members.size()];
                member.name = MutatedText(member.name, rng);
            }
            else
                instance->name = MutatedText(instance->name, rng);
        }
        break;
    case 1: // the member count: one more (a copy) or one fewer
        if (auto* instance = std::get_if<NrbfClass>(&node.content); instance && !instance->members.empty())
        {
            const size_t at = rng() % instance->members.size();
            if (rng() % 2)
                instance->members.push_back(instance->members[at]);
            else
                instance->members.erase(instance->members.begin() + static_cast<std::ptrdiff_t>(at));
        }
        break;
    case 2: // the element count: repeat an element (a fan-out when it is a reference), cut, or add nulls
        if (auto* array = std::get_if<NrbfArray>(&node.content))
        {
            const size_t how = rng() % 3;
            if (how == 0 && !array->items.empty())
                array->items.insert(array->items.end(), 1 + rng() % 200,
                                    array->items[rng() % array->items.size()]);
            else if (how == 1)
                array->items.resize(array->items.size() / 2);
            else if (array->element.kind != NrbfBinaryType::Primitive)
                array->items.resize(array->items.size() + 1 + rng() % 300);
        }
        break;
    case 3: // a shared reference: a slot now points at another node, as an id read twice does
    {
        std::vector<NrbfValue*> slots = Slots(graph);
        if (!slots.empty())
            *slots[rng() % slots.size()] = NrbfValue::Ref(static_cast<int32_t>(rng() % graph.NodeCount()));
        break;
    }
    case 4: // a text
        if (auto* text = std::get_if<std::string>(&node.content))
            *text = MutatedText(*text, rng);
        break;
    case 5: // a declared type
        if (auto* instance = std::get_if<NrbfClass>(&node.content); instance && !instance->members.empty())
        {
            NrbfMemberType& type = instance->members[rng() % instance->members.size()].type;
            if (rng() % 2)
                type.kind = static_cast<NrbfBinaryType>(rng() % 8);
            else
                type.className = MutatedText(type.className, rng);
        }
        break;
    default: // one more instance of a class (a record reusing its metadata)
        if (std::holds_alternative<NrbfClass>(node.content))
        {
            NrbfNode copy = node;
            std::vector<NrbfValue*> slots = Slots(graph);
            const int32_t index = graph.AddNode(std::move(copy));
            if (!slots.empty())
                *slots[rng() % slots.size()] = NrbfValue::Ref(index);
        }
        break;
    }
}

// One 32-bit number of the written stream (an id, a count, a length, a value) becomes an edge value,
// or one byte becomes one of the upper half.
void TweakNumber(std::vector<uint8_t>& bytes, std::minstd_rand& rng)
{
    if (bytes.size() < 21)
        return;
    static const int32_t edges[] = {0,   1,     -1,    2,         127,       128,    255,
                                    256, 16384, 65535, INT32_MAX, INT32_MIN, 1 << 20};
    const size_t at = 17 + rng() % (bytes.size() - 20); // past the stream header
    if (rng() % 4 == 0)
    {
        bytes[at] =
            static_cast<uint8_t>(0x80 + rng() % 128); // inside a text: a byte UTF-8 may not hold there
        return;
    }
    int32_t value = edges[rng() % std::size(edges)];
    if (rng() % 3 == 0)
    {
        std::memcpy(&value, &bytes[at], 4);
        value += static_cast<int32_t>(rng() % 5) - 2; // a neighbouring id or count
    }
    std::memcpy(&bytes[at], &value, 4);
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Console::SetEcho(false);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand rng(seed);
    NrbfGraph graph;
    if (!NrbfReader::TryRead(std::span<const uint8_t>(data, size), TheOptions(), graph))
    {
        // Not a stream the reader takes: now and then start again from a whole one.
        if (rng() % 4 != 0)
            return LLVMFuzzerMutate(data, size, maxSize);
        graph = Seed(rng);
    }
    const int mutations = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < mutations; ++i)
        MutateGraph(graph, rng);
    std::vector<uint8_t> bytes;
    if (!NrbfWriter::TryWrite(graph, bytes) || bytes.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    if (rng() % 2)
        TweakNumber(bytes, rng);
    std::memcpy(data, bytes.data(), bytes.size());
    return bytes.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NrbfGraph graph;
    if (!NrbfReader::TryRead(std::span<const uint8_t>(data, size), TheOptions(), graph))
        return 0;
    std::vector<uint8_t> written;
    if (!NrbfWriter::TryWrite(graph, written))
        std::abort(); // accepted but not writable: the reader let an unsound graph through
    NrbfGraph again;
    if (!NrbfReader::TryRead(written, TheOptions(), again))
        std::abort(); // our own output must read
    std::vector<uint8_t> rewritten;
    if (!NrbfWriter::TryWrite(again, rewritten) || rewritten != written)
        std::abort(); // the canonical form must be stable
    return 0;
}
