#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine
{

/// Primitive type codes of the binary object-graph format (values are the codes on the wire).
enum class NrbfPrimitiveType : uint8_t
{
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18
};

/// Member type kinds of a class record (values are the codes on the wire).
enum class NrbfBinaryType : uint8_t
{
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7
};

/// True when the code names a primitive that can be stored (not Null, not String, not an unused code).
bool IsStorablePrimitive(NrbfPrimitiveType type);

/// The declared type of a class member or of an array's elements.
struct NrbfMemberType
{
    /// Kind of the type.
    NrbfBinaryType kind = NrbfBinaryType::Object;
    /// Primitive code for Primitive and PrimitiveArray kinds; Null otherwise.
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Null;
    /// Full type name for SystemClass and Class kinds ("TrophyViewData[]", "System.Collections...").
    std::string className;
    /// Library (assembly) name for the Class kind; empty otherwise.
    std::string library;

    /// A primitive member of the given code.
    static NrbfMemberType Primitive(NrbfPrimitiveType type);
    /// A string member.
    static NrbfMemberType String();
    /// A member of declared type object (values carry their own type).
    static NrbfMemberType Object();
    /// A member whose type lives in the core library.
    static NrbfMemberType SystemClass(std::string name);
    /// A member whose type lives in the named library.
    static NrbfMemberType Class(std::string name, std::string library);
    /// An object[] member.
    static NrbfMemberType ObjectArray();
    /// A string[] member.
    static NrbfMemberType StringArray();
    /// A member that is a one-dimensional array of the primitive.
    static NrbfMemberType PrimitiveArray(NrbfPrimitiveType type);

    /// Same kind, primitive, class name and library.
    bool operator==(const NrbfMemberType& other) const = default;
};

/// One value of the graph: null, a primitive, or a reference to a node (string, class instance, array).
class NrbfValue
{
  public:
    /// What the value holds.
    enum class Kind : uint8_t
    {
        Null,
        Primitive,
        Node
    };

    /// The null value.
    NrbfValue() = default;

    /// Null.
    static NrbfValue Null() { return NrbfValue(); }
    /// A reference to the node at this index of its graph.
    static NrbfValue Ref(int32_t node);
    /// Boolean.
    static NrbfValue Bool(bool value);
    /// Byte.
    static NrbfValue Byte(uint8_t value);
    /// SByte.
    static NrbfValue SByte(int8_t value);
    /// Char as a Unicode code point (the format writes it as UTF-8).
    static NrbfValue Char(char32_t value);
    /// Int16.
    static NrbfValue Int16(int16_t value);
    /// UInt16.
    static NrbfValue UInt16(uint16_t value);
    /// Int32.
    static NrbfValue Int32(int32_t value);
    /// UInt32.
    static NrbfValue UInt32(uint32_t value);
    /// Int64.
    static NrbfValue Int64(int64_t value);
    /// UInt64.
    static NrbfValue UInt64(uint64_t value);
    /// Single (32-bit float).
    static NrbfValue Single(float value);
    /// Double.
    static NrbfValue Double(double value);
    /// TimeSpan in ticks of 100 ns.
    static NrbfValue TimeSpan(int64_t ticks);
    /// DateTime as stored: ticks in the low 62 bits, the kind in the top 2 bits.
    static NrbfValue DateTime(uint64_t raw);
    /// Decimal as its invariant text ("-12.50").
    static NrbfValue Decimal(std::string text);
    /// A primitive of the given code from its raw little-endian bits (zero-extended to 64 bits).
    static NrbfValue FromRaw(NrbfPrimitiveType type, uint64_t raw);

    /// What the value holds.
    Kind GetKind() const { return m_kind; }
    /// True for null.
    bool IsNull() const { return m_kind == Kind::Null; }
    /// True for a primitive.
    bool IsPrimitive() const { return m_kind == Kind::Primitive; }
    /// True for a node reference.
    bool IsNode() const { return m_kind == Kind::Node; }
    /// Primitive code; Null unless IsPrimitive.
    NrbfPrimitiveType Type() const { return m_type; }
    /// Node index; -1 unless IsNode.
    int32_t NodeIndex() const { return m_kind == Kind::Node ? static_cast<int32_t>(m_raw) : -1; }
    /// Raw little-endian bits of a fixed-size primitive, zero-extended.
    uint64_t Raw() const { return m_raw; }
    /// Text of a Decimal.
    const std::string& DecimalText() const { return m_text; }

    /// The Boolean, when the value is one.
    std::optional<bool> AsBool() const;
    /// The Int32, when the value is one.
    std::optional<int32_t> AsInt32() const;
    /// The Int64, when the value is one.
    std::optional<int64_t> AsInt64() const;
    /// The Single, when the value is one.
    std::optional<float> AsSingle() const;
    /// The Double, when the value is one.
    std::optional<double> AsDouble() const;
    /// The code point of a Char.
    std::optional<char32_t> AsChar() const;
    /// Any integer or floating primitive (Byte to UInt64, Single, Double) converted to double.
    std::optional<double> ToDouble() const;

    /// Same kind and same content (node references compare by index).
    bool operator==(const NrbfValue& other) const = default;

  private:
    Kind m_kind = Kind::Null;
    NrbfPrimitiveType m_type = NrbfPrimitiveType::Null;
    uint64_t m_raw = 0;
    std::string m_text;
};

/// One member of a class instance.
struct NrbfMember
{
    /// Member name as written ("value", "_items").
    std::string name;
    /// Declared type.
    NrbfMemberType type;
    /// Value.
    NrbfValue value;
};

/// A class instance.
struct NrbfClass
{
    /// Full type name, generic arguments included ("EventNumber`1[[System.Int32, mscorlib, ...]]").
    std::string name;
    /// Library (assembly) name; empty for a class of the core library (written as a system class).
    std::string library;
    /// A value type: written inline where a member or element of its own type holds it.
    bool isValueType = false;
    /// Members in declaration order.
    std::vector<NrbfMember> members;
};

/// A one-dimensional, zero-based array.
struct NrbfArray
{
    /// Element type: Primitive, String, Object, SystemClass or Class.
    NrbfMemberType element = NrbfMemberType::Object();
    /// Elements (primitives for a primitive array; nulls or node references otherwise).
    std::vector<NrbfValue> items;
};

/// A node of the graph: a string, a class instance or an array, each with its own identity.
struct NrbfNode
{
    /// Content.
    std::variant<std::string, NrbfClass, NrbfArray> content;
    /// Object id read from a file (0 for nodes built in memory; the writer assigns its own ids).
    int32_t fileId = 0;
};

/// An in-memory object graph of the binary object-graph format: nodes addressed by index and a root.
/// Sharing a node index between two slots is sharing one object (written once, referenced after).
/// Node pointers handed out stay valid until the next node is added.
class NrbfGraph
{
  public:
    /// Adds a string object and returns a reference to it (a distinct object, even for equal texts).
    NrbfValue AddString(std::string text);
    /// Returns the string object made earlier by this call for an equal text, or a new one: shared texts
    /// are written once and referenced after, as literals of the same program are.
    NrbfValue InternString(const std::string& text);
    /// Adds a class instance and returns a reference to it.
    NrbfValue AddClass(NrbfClass instance);
    /// Adds an array and returns a reference to it.
    NrbfValue AddArray(NrbfArray array);
    /// The node kept under a key (made by `make` on first use): process-wide singletons of the writing
    /// program, such as a comparer or a shared empty array.
    NrbfValue Shared(const std::string& key, const std::function<NrbfValue(NrbfGraph&)>& make);

    /// Sets the root object.
    void SetRoot(NrbfValue root) { m_root = root; }
    /// The root object (null until set).
    const NrbfValue& Root() const { return m_root; }

    /// Number of nodes.
    size_t NodeCount() const { return m_nodes.size(); }
    /// Node by index (index must be below NodeCount).
    const NrbfNode& Node(size_t index) const { return m_nodes[index]; }
    /// Mutable node by index (index must be below NodeCount).
    NrbfNode& Node(size_t index) { return m_nodes[index]; }
    /// Appends a node and returns its index.
    int32_t AddNode(NrbfNode node);

    /// The string a value references, or nullptr (null, primitive or another kind of node).
    const std::string* GetString(const NrbfValue& value) const;
    /// The class instance a value references, or nullptr.
    const NrbfClass* GetClass(const NrbfValue& value) const;
    /// Mutable class instance a value references, or nullptr.
    NrbfClass* GetClass(const NrbfValue& value);
    /// The array a value references, or nullptr.
    const NrbfArray* GetArray(const NrbfValue& value) const;

    /// The value of a member by name, or nullptr when the class has no such member.
    static const NrbfValue* FindMember(const NrbfClass& instance, std::string_view name);
    /// An Int32 member, when present and of that type.
    static std::optional<int32_t> MemberInt32(const NrbfClass& instance, std::string_view name);
    /// An Int64 member, when present and of that type.
    static std::optional<int64_t> MemberInt64(const NrbfClass& instance, std::string_view name);
    /// A Boolean member, when present and of that type.
    static std::optional<bool> MemberBool(const NrbfClass& instance, std::string_view name);
    /// A Single member, when present and of that type.
    static std::optional<float> MemberSingle(const NrbfClass& instance, std::string_view name);
    /// A Double member, when present and of that type.
    static std::optional<double> MemberDouble(const NrbfClass& instance, std::string_view name);
    /// The string of a member, or nullptr when missing, null or not a string.
    const std::string* MemberString(const NrbfClass& instance, std::string_view name) const;
    /// The class instance of a member, or nullptr when missing, null or not a class instance.
    const NrbfClass* MemberClass(const NrbfClass& instance, std::string_view name) const;
    /// The array of a member, or nullptr when missing, null or not an array.
    const NrbfArray* MemberArray(const NrbfClass& instance, std::string_view name) const;

  private:
    std::vector<NrbfNode> m_nodes;
    NrbfValue m_root;
    std::map<std::string, int32_t, std::less<>> m_interned;
    std::map<std::string, NrbfValue, std::less<>> m_shared;
};

} // namespace engine
