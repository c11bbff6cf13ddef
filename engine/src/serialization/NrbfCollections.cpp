/*
 * Builds and reads .NET generic dictionaries and lists as class nodes inside an NrbfGraph. The Add
 * methods check their input, add the inner strings, pairs and arrays first, and add the owning
 * object last, returning a reference to it. The TryRead methods walk the same member names back
 * and fill the caller's outputs only when the whole object is valid. Version, hash size and
 * capacity travel in the info structs, so that a collection that was read can be written with the
 * same numbers, and the AfterAdds methods derive them for a new collection. Failures are logged
 * through Fail.
 */
#include "engine/serialization/NrbfCollections.h"

#include "engine/core/Console.h"
#include "engine/core/HashPrimes.h"
#include "engine/core/Text.h"
#include "engine/serialization/NrbfTypeName.h"

#include <climits>
#include <set>

namespace engine
{
namespace
{

// Trial division by odd numbers up to the square root: 91 falls at divisor 7. The 64-bit divisor
// keeps its square from overflowing for candidates near INT32_MAX.
bool IsPrime(int64_t candidate)
{
    if ((candidate & 1) == 0)
        return candidate == 2;
    for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2)
    {
        if (candidate % divisor == 0)
            return false;
    }
    return true;
}

// Takes the first table entry that is large enough, which relies on HashPrimes being in ascending
// order. Past the table it searches odd numbers upwards, and when nothing below INT32_MAX fits,
// INT32_MAX is the result.
int32_t GetPrime(int64_t min)
{
    for (const int32_t prime : HashPrimes)
    {
        if (prime >= min)
            return prime;
    }
    for (int64_t candidate = min | 1; candidate < INT32_MAX; candidate += 2)
    {
        // A prime one above a multiple of 101 is passed over in this search; 607, being 6 * 101 +
        // 1, would not qualify.
        if (IsPrime(candidate) && (candidate - 1) % 101 != 0)
            return static_cast<int32_t>(candidate);
    }
    return INT32_MAX;
}

std::string KeyValuePairName()
{
    return NrbfTypeName::Generic(
        "System.Collections.Generic.KeyValuePair",
        {NrbfTypeName::System("System.String"), NrbfTypeName::System("System.Object")});
}

std::string ComparerName()
{
    return NrbfTypeName::Generic("System.Collections.Generic.GenericEqualityComparer",
                                 {NrbfTypeName::System("System.String")});
}

// Returns false so that a reader can report and leave in one statement. The Add methods pass no
// error string, ignore the result and return a Null value instead.
bool Fail(std::string* error, const std::string& reason)
{
    const std::string text = "[Nrbf] " + reason;
    Console::LogError(text);
    if (error)
        *error = text;
    return false;
}

} // namespace

std::vector<std::string> NrbfCollections::AllowedClasses()
{
    return {kDictionary, kKeyValuePair, kComparer, kList};
}

std::string NrbfCollections::StringObjectDictionaryName()
{
    return NrbfTypeName::Generic(
        "System.Collections.Generic.Dictionary",
        {NrbfTypeName::System("System.String"), NrbfTypeName::System("System.Object")});
}

// Returns Null, with the graph untouched, when entries come without a positive hash size or when a
// key occurs twice. An empty dictionary may have a hash size of 0.
NrbfValue NrbfCollections::AddStringObjectDictionary(NrbfGraph& graph,
                                                     const std::vector<NrbfDictionaryEntry>& entries,
                                                     NrbfDictionaryInfo info)
{
    if (info.hashSize <= 0 && !entries.empty())
    {
        Fail(nullptr, "a dictionary with entries needs a hash size");
        return NrbfValue::Null();
    }
    // The keys are checked before the first node is added, because the nodes of a half-built
    // dictionary would stay in the graph.
    std::set<std::string, std::less<>> keys;
    for (const NrbfDictionaryEntry& entry : entries)
    {
        if (!keys.insert(entry.key).second)
        {
            Fail(nullptr, "duplicate dictionary key " + entry.key);
            return NrbfValue::Null();
        }
    }

    const std::string comparerName = ComparerName();
    // The comparer has no members, so one node per graph serves every dictionary; Shared creates
    // it on first use and returns the same reference later.
    const NrbfValue comparer = graph.Shared(comparerName,
                                            [&](NrbfGraph& g)
                                            {
                                                NrbfClass instance;
                                                instance.name = comparerName;
                                                return g.AddClass(std::move(instance));
                                            });

    NrbfClass dictionary;
    dictionary.name = StringObjectDictionaryName();
    dictionary.members.push_back(
        {"Version", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(info.version)});
    dictionary.members.push_back({"Comparer", NrbfMemberType::SystemClass(comparerName), comparer});
    dictionary.members.push_back({"HashSize", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                                  NrbfValue::Int32(std::max(info.hashSize, 0))});
    // The pair array exists only with a positive hash size. A dictionary that has a hash size but
    // no entries still gets an empty array, while one with size 0 has no KeyValuePairs member at
    // all.
    if (info.hashSize > 0)
    {
        const std::string pairName = KeyValuePairName();
        NrbfArray pairs;
        pairs.element = NrbfMemberType::SystemClass(pairName);
        for (const NrbfDictionaryEntry& entry : entries)
        {
            NrbfClass pair;
            pair.name = pairName;
            pair.isValueType = true;
            // AddString makes a separate node for each key, even if the same text already exists
            // elsewhere in the graph.
            pair.members.push_back({"key", NrbfMemberType::String(), graph.AddString(entry.key)});
            pair.members.push_back({"value", NrbfMemberType::Object(), entry.value});
            pairs.items.push_back(graph.AddClass(std::move(pair)));
        }
        dictionary.members.push_back({"KeyValuePairs", NrbfMemberType::SystemClass(pairName + "[]"),
                                      graph.AddArray(std::move(pairs))});
    }
    return graph.AddClass(std::move(dictionary));
}

// Counts one version step per add and grows the hash size from nothing, as for a new dictionary
// that was filled and never changed.
NrbfDictionaryInfo NrbfCollections::DictionaryInfoAfterAdds(size_t count)
{
    NrbfDictionaryInfo info;
    info.version = static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
    info.hashSize = GrowHashSize(0, count);
    return info;
}

// Never shrinks. A full table is still large enough: size 3 with 3 entries stays at 3, and the
// fourth entry asks for GetPrime(6). With no entries the size is kept, with negative values raised
// to 0.
int32_t NrbfCollections::GrowHashSize(int32_t hashSize, size_t count)
{
    if (count == 0)
        return std::max(hashSize, 0);
    // The 64-bit size lets the doubling pass INT32_MAX without overflow; GetPrime then returns
    // INT32_MAX, which ends the loop.
    int64_t size = hashSize > 0 ? hashSize : GetPrime(0);
    while (static_cast<int64_t>(count) > size && size < INT32_MAX)
        size = GetPrime(2 * size);
    return static_cast<int32_t>(size);
}

// On failure entries and info keep their old content. A missing Version or HashSize, or one that
// is not an Int32, reads as 0, and a missing KeyValuePairs member means an empty dictionary.
bool NrbfCollections::TryReadStringObjectDictionary(const NrbfGraph& graph, const NrbfValue& dictionary,
                                                    std::vector<NrbfDictionaryEntry>& entries,
                                                    NrbfDictionaryInfo* info, std::string* error)
{
    const NrbfClass* instance = graph.GetClass(dictionary);
    if (!instance || NrbfTypeName::Base(instance->name) != kDictionary)
        return Fail(error, "expected a dictionary object");
    NrbfDictionaryInfo read;
    read.version = NrbfGraph::MemberInt32(*instance, "Version").value_or(0);
    read.hashSize = NrbfGraph::MemberInt32(*instance, "HashSize").value_or(0);

    std::vector<NrbfDictionaryEntry> result;
    if (const NrbfValue* pairsValue = NrbfGraph::FindMember(*instance, "KeyValuePairs"))
    {
        const NrbfArray* pairs = graph.GetArray(*pairsValue);
        if (!pairs)
            return Fail(error, "a dictionary whose KeyValuePairs is not an array");
        std::set<std::string, std::less<>> keys;
        result.reserve(pairs->items.size());
        for (const NrbfValue& item : pairs->items)
        {
            const NrbfClass* pair = graph.GetClass(item);
            if (!pair || NrbfTypeName::Base(pair->name) != kKeyValuePair)
                return Fail(error, "a dictionary entry that is not a key-value pair");
            const std::string* key = graph.MemberString(*pair, "key");
            const NrbfValue* value = NrbfGraph::FindMember(*pair, "value");
            // MemberString gives null both for a missing key and for one that does not refer to a
            // string node. The value only has to be present; its type is not examined.
            if (!key || !value)
                return Fail(error, "a dictionary entry without a string key or a value");
            if (!keys.insert(*key).second)
                return Fail(error, "duplicate dictionary key " + *key);
            // The key text is copied, but a value that refers to a node still needs this graph to
            // be resolved.
            result.push_back({*key, *value});
        }
    }
    // Everything has been checked by now, so the outputs can be replaced.
    entries = std::move(result);
    if (info)
        *info = read;
    return true;
}

const char* NrbfCollections::SystemName(NrbfPrimitiveType type)
{
    switch (type)
    {
    case NrbfPrimitiveType::Boolean:
        return "System.Boolean";
    case NrbfPrimitiveType::Byte:
        return "System.Byte";
    case NrbfPrimitiveType::Char:
        return "System.Char";
    case NrbfPrimitiveType::Decimal:
        return "System.Decimal";
    case NrbfPrimitiveType::Double:
        return "System.Double";
    case NrbfPrimitiveType::Int16:
        return "System.Int16";
    case NrbfPrimitiveType::Int32:
        return "System.Int32";
    case NrbfPrimitiveType::Int64:
        return "System.Int64";
    case NrbfPrimitiveType::SByte:
        return "System.SByte";
    case NrbfPrimitiveType::Single:
        return "System.Single";
    case NrbfPrimitiveType::TimeSpan:
        return "System.TimeSpan";
    case NrbfPrimitiveType::DateTime:
        return "System.DateTime";
    case NrbfPrimitiveType::UInt16:
        return "System.UInt16";
    case NrbfPrimitiveType::UInt32:
        return "System.UInt32";
    case NrbfPrimitiveType::UInt64:
        return "System.UInt64";
    case NrbfPrimitiveType::String:
        return "System.String";
    // Null has no type name of its own and gets the System.Object name below.
    case NrbfPrimitiveType::Null:
        break;
    }
    return "System.Object";
}

// The backing array's type is the class name with "[]" added, in the same library as the class:
// "Item" gives "Item[]".
NrbfListElement NrbfCollections::ClassElement(const std::string& className, const std::string& library)
{
    NrbfListElement element;
    element.qualifiedName = NrbfTypeName::Qualified(className, library);
    element.itemsType = NrbfMemberType::Class(className + "[]", library);
    element.elementType = NrbfMemberType::Class(className, library);
    return element;
}

NrbfListElement NrbfCollections::PrimitiveElement(NrbfPrimitiveType type)
{
    NrbfListElement element;
    element.qualifiedName = NrbfTypeName::System(SystemName(type));
    element.itemsType = NrbfMemberType::PrimitiveArray(type);
    element.elementType = NrbfMemberType::Primitive(type);
    // Spare list slots must hold a value of the element type, so the filler is a typed zero.
    // Decimal keeps its number as text and therefore needs "0" rather than raw bits.
    element.unused =
        type == NrbfPrimitiveType::Decimal ? NrbfValue::Decimal("0") : NrbfValue::FromRaw(type, 0);
    return element;
}

NrbfListElement NrbfCollections::StringElement()
{
    NrbfListElement element;
    element.qualifiedName = NrbfTypeName::System("System.String");
    element.itemsType = NrbfMemberType::StringArray();
    element.elementType = NrbfMemberType::String();
    return element;
}

NrbfListElement NrbfCollections::ObjectElement()
{
    NrbfListElement element;
    element.qualifiedName = NrbfTypeName::System("System.Object");
    element.itemsType = NrbfMemberType::ObjectArray();
    element.elementType = NrbfMemberType::Object();
    return element;
}

std::string NrbfCollections::ListName(const NrbfListElement& element)
{
    return NrbfTypeName::Generic("System.Collections.Generic.List", {element.qualifiedName});
}

// The backing array always has info.capacity slots: 3 items with capacity 4 give 4 slots, the last
// one holding element.unused, and a _size of 3. A capacity that is negative or below the item
// count returns Null and adds nothing.
NrbfValue NrbfCollections::AddList(NrbfGraph& graph, const NrbfListElement& element,
                                   const std::vector<NrbfValue>& items, NrbfListInfo info)
{
    if (info.capacity < 0 || static_cast<size_t>(info.capacity) < items.size())
    {
        Fail(nullptr, Format("a list capacity of {0} for {1} items", info.capacity, items.size()));
        return NrbfValue::Null();
    }
    auto makeArray = [&](NrbfGraph& g)
    {
        NrbfArray array;
        array.element = element.elementType;
        array.items = items;
        // Only ever extends the array, since the check above refuses a capacity smaller than the
        // item count.
        array.items.resize(static_cast<size_t>(info.capacity), element.unused);
        return g.AddArray(std::move(array));
    };
    // Lists of capacity 0 with the same element type share one empty array node in the graph. The
    // key includes the element name because the array's type differs per element, and the prefix
    // keeps it apart from other shared keys.
    const NrbfValue array =
        info.capacity == 0 ? graph.Shared("empty[]" + element.qualifiedName, makeArray) : makeArray(graph);
    NrbfClass list;
    list.name = ListName(element);
    list.members.push_back({"_items", element.itemsType, array});
    list.members.push_back({"_size", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                            NrbfValue::Int32(static_cast<int32_t>(items.size()))});
    list.members.push_back(
        {"_version", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Int32(info.version)});
    return graph.AddClass(std::move(list));
}

// Capacity starts at 4 with the first item and doubles when exceeded: 4 items give 4, 5 give 8 and
// 9 give 16. The version counts one per add, and both are capped at INT32_MAX.
NrbfListInfo NrbfCollections::ListInfoAfterAdds(size_t count)
{
    NrbfListInfo info;
    info.version = static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
    if (count > 0)
    {
        int64_t capacity = 4;
        while (capacity < static_cast<int64_t>(count))
            capacity *= 2;
        info.capacity = static_cast<int32_t>(std::min<int64_t>(capacity, INT32_MAX));
    }
    return info;
}

bool NrbfCollections::TryReadList(const NrbfGraph& graph, const NrbfValue& list,
                                  std::vector<NrbfValue>& items, NrbfListInfo* info, std::string* error)
{
    const NrbfClass* instance = graph.GetClass(list);
    if (!instance || NrbfTypeName::Base(instance->name) != kList)
        return Fail(error, "expected a list object");
    const NrbfArray* array = graph.MemberArray(*instance, "_items");
    const std::optional<int32_t> size = NrbfGraph::MemberInt32(*instance, "_size");
    if (!array || !size)
        return Fail(error, "a list without an _items array or an Int32 _size");
    // _size counts the used slots and the array length is the capacity, so a size above the length
    // would read past the end.
    if (*size < 0 || static_cast<size_t>(*size) > array->items.size())
        return Fail(error, Format("a list size of {0} outside its {1} slots", *size, array->items.size()));
    // Slots after _size are filler and are dropped; their number survives through info->capacity.
    items.assign(array->items.begin(), array->items.begin() + *size);
    if (info)
    {
        info->capacity = static_cast<int32_t>(array->items.size());
        info->version = NrbfGraph::MemberInt32(*instance, "_version").value_or(0);
    }
    return true;
}

} // namespace engine
