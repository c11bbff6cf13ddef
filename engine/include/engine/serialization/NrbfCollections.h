#pragma once

#include "engine/serialization/NrbfGraph.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

/// One entry of a string-keyed dictionary.
struct NrbfDictionaryEntry
{
    /// Key (never null in a dictionary).
    std::string key;
    /// Value: null, a boxed primitive or a node of the same graph.
    NrbfValue value;
};

/// The bookkeeping a dictionary writes besides its entries.
struct NrbfDictionaryInfo
{
    /// The dictionary's change counter ("Version").
    int32_t version = 0;
    /// Its bucket count ("HashSize"); 0 for a dictionary that never held an entry, which then writes no
    /// "KeyValuePairs" member at all.
    int32_t hashSize = 0;
};

/// Element type of a generic list.
struct NrbfListElement
{
    /// Assembly-qualified element type name, the list's generic argument ("CustomVector4, Game").
    std::string qualifiedName;
    /// Declared type of the list's "_items" member (an array of the element type).
    NrbfMemberType itemsType;
    /// Element type of that array.
    NrbfMemberType elementType;
    /// Value of the array slots past the list's size (null, or zero for primitive elements).
    NrbfValue unused;
};

/// The bookkeeping a list writes besides its entries.
struct NrbfListInfo
{
    /// Length of the "_items" array (at least the entry count).
    int32_t capacity = 0;
    /// The list's change counter ("_version").
    int32_t version = 0;
};

/// The standard formatter's layouts of the runtime's generic collections: Dictionary<string, object>
/// (Version, Comparer, HashSize, KeyValuePairs of KeyValuePair structs) and List<T> (_items, _size,
/// _version), to build and to read back.
class NrbfCollections
{
  public:
    /// Base name (before the generic argument list) of the dictionary class.
    static constexpr const char* kDictionary = "System.Collections.Generic.Dictionary`2";
    /// Base name of the dictionary's entry struct.
    static constexpr const char* kKeyValuePair = "System.Collections.Generic.KeyValuePair`2";
    /// Base name of the dictionary's default string comparer.
    static constexpr const char* kComparer = "System.Collections.Generic.GenericEqualityComparer`1";
    /// Base name of the list class.
    static constexpr const char* kList = "System.Collections.Generic.List`1";

    /// The class names a read must allow for these collections (add the caller's own classes).
    static std::vector<std::string> AllowedClasses();

    /// Full type name of Dictionary<string, object>.
    static std::string StringObjectDictionaryName();
    /// Adds a Dictionary<string, object> holding the entries in order and returns it. The comparer is one
    /// shared object per graph, as the runtime's default comparer is. Fails (logs, returns null) on a
    /// hash size of 0 with entries, or a duplicate key.
    static NrbfValue AddStringObjectDictionary(NrbfGraph& graph,
                                               const std::vector<NrbfDictionaryEntry>& entries,
                                               NrbfDictionaryInfo info);
    /// Bookkeeping of a new dictionary after `count` adds.
    static NrbfDictionaryInfo DictionaryInfoAfterAdds(size_t count);
    /// Bucket count after growing a dictionary of `hashSize` buckets to `count` entries (0 stays 0 for 0).
    static int32_t GrowHashSize(int32_t hashSize, size_t count);
    /// Reads a Dictionary<string, object>: its entries in stored order, and optionally its bookkeeping.
    /// Fails with a logged reason on another class, a malformed pair, a null or duplicate key.
    static bool TryReadStringObjectDictionary(const NrbfGraph& graph, const NrbfValue& dictionary,
                                              std::vector<NrbfDictionaryEntry>& entries,
                                              NrbfDictionaryInfo* info = nullptr,
                                              std::string* error = nullptr);

    /// Element description of a list of a class of a library.
    static NrbfListElement ClassElement(const std::string& className, const std::string& library);
    /// Element description of a list of a primitive (System.Int32, System.Single, ...).
    static NrbfListElement PrimitiveElement(NrbfPrimitiveType type);
    /// Element description of a list of strings.
    static NrbfListElement StringElement();
    /// Element description of a list of objects.
    static NrbfListElement ObjectElement();
    /// Full type name of List<T> of the element.
    static std::string ListName(const NrbfListElement& element);
    /// Adds a List<T> of the items and returns it. A capacity of 0 uses one shared empty array per element
    /// type, as the runtime's lists do. Fails (logs, returns null) when the capacity is below the count.
    static NrbfValue AddList(NrbfGraph& graph, const NrbfListElement& element,
                             const std::vector<NrbfValue>& items, NrbfListInfo info);
    /// Bookkeeping of a new list after `count` adds (capacity 0, 4, 8, 16, ...).
    static NrbfListInfo ListInfoAfterAdds(size_t count);
    /// Reads a List<T>: its first "_size" items, and optionally its bookkeeping. Fails with a logged
    /// reason on another class, a missing array or a size outside the array.
    static bool TryReadList(const NrbfGraph& graph, const NrbfValue& list, std::vector<NrbfValue>& items,
                            NrbfListInfo* info = nullptr, std::string* error = nullptr);

    /// Core-library name of a primitive ("System.Single").
    static const char* SystemName(NrbfPrimitiveType type);
};

} // namespace engine
