/*
 * Stores an object graph as a flat list of nodes, each holding a string, a class instance or an
 * array. An NrbfValue is either a primitive, kept as a type plus 64 raw bits, or a reference
 * holding the index of a node. The Add methods append a node and return its reference, and the Get
 * methods resolve one, giving null if the node holds something else. The Member helpers combine a
 * search by name with a typed read. InternString and Shared remember earlier results so that one
 * node can be referred to from several places.
 */
#include "engine/serialization/NrbfGraph.h"

#include <bit>
#include <cstring>

namespace engine
{

// Accepts codes 1 to 16 except 4; code 0 and everything from 17 up are refused.
bool IsStorablePrimitive(NrbfPrimitiveType type)
{
    const auto code = static_cast<uint8_t>(type);
    return code >= 1 && code <= 16 && code != 4;
}

NrbfMemberType NrbfMemberType::Primitive(NrbfPrimitiveType type)
{
    NrbfMemberType t;
    t.kind = NrbfBinaryType::Primitive;
    t.primitive = type;
    return t;
}

NrbfMemberType NrbfMemberType::String()
{
    NrbfMemberType t;
    t.kind = NrbfBinaryType::String;
    return t;
}

// Relies on the defaults of NrbfMemberType, so changing those would change what this describes.
NrbfMemberType NrbfMemberType::Object()
{
    return NrbfMemberType();
}

// Leaves the library name unset, unlike Class, which needs one to say where the type comes from.
NrbfMemberType NrbfMemberType::SystemClass(std::string name)
{
    NrbfMemberType t;
    t.kind = NrbfBinaryType::SystemClass;
    t.className = std::move(name);
    return t;
}

NrbfMemberType NrbfMemberType::Class(std::string name, std::string library)
{
    NrbfMemberType t;
    t.kind = NrbfBinaryType::Class;
    t.className = std::move(name);
    t.library = std::move(library);
    return t;
}

NrbfMemberType NrbfMemberType::ObjectArray()
{
    NrbfMemberType t;
    t.kind = NrbfBinaryType::ObjectArray;
    return t;
}

NrbfMemberType NrbfMemberType::StringArray()
{
    NrbfMemberType t;
    t.kind = NrbfBinaryType::StringArray;
    return t;
}

NrbfMemberType NrbfMemberType::PrimitiveArray(NrbfPrimitiveType type)
{
    NrbfMemberType t;
    t.kind = NrbfBinaryType::PrimitiveArray;
    t.primitive = type;
    return t;
}

// Going through uint32_t stops sign extension: -1 is stored as 0xFFFFFFFF, not as 64 set bits.
NrbfValue NrbfValue::Ref(int32_t node)
{
    NrbfValue v;
    v.m_kind = Kind::Node;
    v.m_raw = static_cast<uint64_t>(static_cast<uint32_t>(node));
    return v;
}

NrbfValue NrbfValue::FromRaw(NrbfPrimitiveType type, uint64_t raw)
{
    NrbfValue v;
    v.m_kind = Kind::Primitive;
    v.m_type = type;
    v.m_raw = raw;
    return v;
}

NrbfValue NrbfValue::Bool(bool value)
{
    return FromRaw(NrbfPrimitiveType::Boolean, value ? 1 : 0);
}
NrbfValue NrbfValue::Byte(uint8_t value)
{
    return FromRaw(NrbfPrimitiveType::Byte, value);
}
NrbfValue NrbfValue::SByte(int8_t value)
{
    return FromRaw(NrbfPrimitiveType::SByte, static_cast<uint8_t>(value));
}
NrbfValue NrbfValue::Char(char32_t value)
{
    return FromRaw(NrbfPrimitiveType::Char, value);
}
NrbfValue NrbfValue::Int16(int16_t value)
{
    return FromRaw(NrbfPrimitiveType::Int16, static_cast<uint16_t>(value));
}
NrbfValue NrbfValue::UInt16(uint16_t value)
{
    return FromRaw(NrbfPrimitiveType::UInt16, value);
}
NrbfValue NrbfValue::Int32(int32_t value)
{
    return FromRaw(NrbfPrimitiveType::Int32, static_cast<uint32_t>(value));
}
NrbfValue NrbfValue::UInt32(uint32_t value)
{
    return FromRaw(NrbfPrimitiveType::UInt32, value);
}
NrbfValue NrbfValue::Int64(int64_t value)
{
    return FromRaw(NrbfPrimitiveType::Int64, static_cast<uint64_t>(value));
}
NrbfValue NrbfValue::UInt64(uint64_t value)
{
    return FromRaw(NrbfPrimitiveType::UInt64, value);
}
// Keeps the bit pattern, not a converted number, so 1.0f is stored as 0x3F800000 and every value
// survives unchanged.
NrbfValue NrbfValue::Single(float value)
{
    return FromRaw(NrbfPrimitiveType::Single, std::bit_cast<uint32_t>(value));
}
NrbfValue NrbfValue::Double(double value)
{
    return FromRaw(NrbfPrimitiveType::Double, std::bit_cast<uint64_t>(value));
}
NrbfValue NrbfValue::TimeSpan(int64_t ticks)
{
    return FromRaw(NrbfPrimitiveType::TimeSpan, static_cast<uint64_t>(ticks));
}
NrbfValue NrbfValue::DateTime(uint64_t raw)
{
    return FromRaw(NrbfPrimitiveType::DateTime, raw);
}

NrbfValue NrbfValue::Decimal(std::string text)
{
    NrbfValue v = FromRaw(NrbfPrimitiveType::Decimal, 0);
    v.m_text = std::move(text);
    return v;
}

// Like the other As methods, this demands the exact type and converts nothing. Any non-zero raw
// value counts as true.
std::optional<bool> NrbfValue::AsBool() const
{
    if (m_kind != Kind::Primitive || m_type != NrbfPrimitiveType::Boolean)
        return std::nullopt;
    return m_raw != 0;
}

std::optional<int32_t> NrbfValue::AsInt32() const
{
    if (m_kind != Kind::Primitive || m_type != NrbfPrimitiveType::Int32)
        return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(m_raw));
}

std::optional<int64_t> NrbfValue::AsInt64() const
{
    if (m_kind != Kind::Primitive || m_type != NrbfPrimitiveType::Int64)
        return std::nullopt;
    return static_cast<int64_t>(m_raw);
}

std::optional<float> NrbfValue::AsSingle() const
{
    if (m_kind != Kind::Primitive || m_type != NrbfPrimitiveType::Single)
        return std::nullopt;
    return std::bit_cast<float>(static_cast<uint32_t>(m_raw));
}

std::optional<double> NrbfValue::AsDouble() const
{
    if (m_kind != Kind::Primitive || m_type != NrbfPrimitiveType::Double)
        return std::nullopt;
    return std::bit_cast<double>(m_raw);
}

std::optional<char32_t> NrbfValue::AsChar() const
{
    if (m_kind != Kind::Primitive || m_type != NrbfPrimitiveType::Char)
        return std::nullopt;
    return static_cast<char32_t>(m_raw);
}

// Accepts integer and floating-point types of every width. Boolean, Char, Decimal, TimeSpan,
// DateTime and node references give nullopt. 64-bit integers beyond 2^53 may be rounded.
std::optional<double> NrbfValue::ToDouble() const
{
    if (m_kind != Kind::Primitive)
        return std::nullopt;
    switch (m_type)
    {
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::UInt16:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::UInt64:
        return static_cast<double>(m_raw);
    // Narrowing to the type's own width brings the sign back: raw 0xFFFE as an Int16 is -2, not
    // 65534.
    case NrbfPrimitiveType::SByte:
        return static_cast<double>(static_cast<int8_t>(m_raw));
    case NrbfPrimitiveType::Int16:
        return static_cast<double>(static_cast<int16_t>(m_raw));
    case NrbfPrimitiveType::Int32:
        return static_cast<double>(static_cast<int32_t>(m_raw));
    case NrbfPrimitiveType::Int64:
        return static_cast<double>(static_cast<int64_t>(m_raw));
    case NrbfPrimitiveType::Single:
        // The optional can be dereferenced directly, because kind and type have already been
        // matched.
        return static_cast<double>(*AsSingle());
    case NrbfPrimitiveType::Double:
        return *AsDouble();
    default:
        return std::nullopt;
    }
}

// Nodes are only appended here, so an index that was handed out keeps naming the same node.
int32_t NrbfGraph::AddNode(NrbfNode node)
{
    m_nodes.push_back(std::move(node));
    return static_cast<int32_t>(m_nodes.size() - 1);
}

NrbfValue NrbfGraph::AddString(std::string text)
{
    NrbfNode node;
    node.content = std::move(text);
    return NrbfValue::Ref(AddNode(std::move(node)));
}

// Finds only texts that came through this method; a string added by AddString is not reused. The
// first call for a text adds its node and records the index.
NrbfValue NrbfGraph::InternString(const std::string& text)
{
    const auto found = m_interned.find(text);
    if (found != m_interned.end())
        return NrbfValue::Ref(found->second);
    const NrbfValue made = AddString(text);
    m_interned.emplace(text, made.NodeIndex());
    return made;
}

NrbfValue NrbfGraph::AddClass(NrbfClass instance)
{
    NrbfNode node;
    node.content = std::move(instance);
    return NrbfValue::Ref(AddNode(std::move(node)));
}

NrbfValue NrbfGraph::AddArray(NrbfArray array)
{
    NrbfNode node;
    node.content = std::move(array);
    return NrbfValue::Ref(AddNode(std::move(node)));
}

// Runs make once per key and returns the remembered value afterwards, whatever later callers pass
// as make. The key must therefore identify the content completely.
NrbfValue NrbfGraph::Shared(const std::string& key, const std::function<NrbfValue(NrbfGraph&)>& make)
{
    const auto found = m_shared.find(key);
    if (found != m_shared.end())
        return found->second;
    // The key is recorded only after make returns, so make may ask for other shared keys, but
    // asking for its own would recurse without end.
    const NrbfValue made = make(*this);
    m_shared.emplace(key, made);
    return made;
}

const std::string* NrbfGraph::GetString(const NrbfValue& value) const
{
    const int32_t index = value.NodeIndex();
    // A value without a usable index gives null here, and get_if does the same for a node with
    // other content.
    if (index < 0 || static_cast<size_t>(index) >= m_nodes.size())
        return nullptr;
    return std::get_if<std::string>(&m_nodes[index].content);
}

const NrbfClass* NrbfGraph::GetClass(const NrbfValue& value) const
{
    const int32_t index = value.NodeIndex();
    if (index < 0 || static_cast<size_t>(index) >= m_nodes.size())
        return nullptr;
    return std::get_if<NrbfClass>(&m_nodes[index].content);
}

// The mutable overload lets a caller change an instance in place, for instance to fill in
// references to nodes added after it.
NrbfClass* NrbfGraph::GetClass(const NrbfValue& value)
{
    const int32_t index = value.NodeIndex();
    if (index < 0 || static_cast<size_t>(index) >= m_nodes.size())
        return nullptr;
    return std::get_if<NrbfClass>(&m_nodes[index].content);
}

const NrbfArray* NrbfGraph::GetArray(const NrbfValue& value) const
{
    const int32_t index = value.NodeIndex();
    if (index < 0 || static_cast<size_t>(index) >= m_nodes.size())
        return nullptr;
    return std::get_if<NrbfArray>(&m_nodes[index].content);
}

// The match is case-sensitive and the first one wins. The pointer leads into instance.members, so
// it must not outlive the instance or a change to that list.
const NrbfValue* NrbfGraph::FindMember(const NrbfClass& instance, std::string_view name)
{
    for (const NrbfMember& member : instance.members)
    {
        if (member.name == name)
            return &member.value;
    }
    return nullptr;
}

// A missing member and one of another type both give nullopt, so a caller that must tell them
// apart needs FindMember.
std::optional<int32_t> NrbfGraph::MemberInt32(const NrbfClass& instance, std::string_view name)
{
    const NrbfValue* value = FindMember(instance, name);
    return value ? value->AsInt32() : std::nullopt;
}

std::optional<int64_t> NrbfGraph::MemberInt64(const NrbfClass& instance, std::string_view name)
{
    const NrbfValue* value = FindMember(instance, name);
    return value ? value->AsInt64() : std::nullopt;
}

std::optional<bool> NrbfGraph::MemberBool(const NrbfClass& instance, std::string_view name)
{
    const NrbfValue* value = FindMember(instance, name);
    return value ? value->AsBool() : std::nullopt;
}

std::optional<float> NrbfGraph::MemberSingle(const NrbfClass& instance, std::string_view name)
{
    const NrbfValue* value = FindMember(instance, name);
    return value ? value->AsSingle() : std::nullopt;
}

std::optional<double> NrbfGraph::MemberDouble(const NrbfClass& instance, std::string_view name)
{
    const NrbfValue* value = FindMember(instance, name);
    return value ? value->AsDouble() : std::nullopt;
}

// Not static like the primitive helpers, because the member holds only a reference and the text
// has to be fetched from this graph's nodes.
const std::string* NrbfGraph::MemberString(const NrbfClass& instance, std::string_view name) const
{
    const NrbfValue* value = FindMember(instance, name);
    return value ? GetString(*value) : nullptr;
}

const NrbfClass* NrbfGraph::MemberClass(const NrbfClass& instance, std::string_view name) const
{
    const NrbfValue* value = FindMember(instance, name);
    return value ? GetClass(*value) : nullptr;
}

const NrbfArray* NrbfGraph::MemberArray(const NrbfClass& instance, std::string_view name) const
{
    const NrbfValue* value = FindMember(instance, name);
    return value ? GetArray(*value) : nullptr;
}

} // namespace engine
