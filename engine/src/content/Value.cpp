/*
 * Implements a tagged value that holds null, a scalar, a text, a math type, a list, a record or a
 * reference, and gives it reading, lookup, display and equality. GetKind picks the branch, and Get
 * yields the stored alternative or a null pointer when another one is held. Set relies on that: a
 * failed Get of a record makes it start a new one. The number readers are lenient between integer
 * and double, while equality is strict about kind. ToText calls itself on nested values, so a
 * whole tree comes out as one line.
 */
#include "engine/content/Value.h"

#include "engine/core/Text.h"

#include <cmath>

namespace engine
{

// Either numeric kind is accepted; a bool or a numeric text gives nullopt. Integers beyond 2^53
// can lose their low digits in the double.
std::optional<double> Value::AsNumber() const
{
    if (const auto* i = Get<int64_t>())
        return static_cast<double>(*i);
    if (const auto* d = Get<double>())
        return *d;
    return std::nullopt;
}

// A double passes when it has no fraction and fits: 3.0 gives 3, while 3.5, NaN and infinity give
// nullopt.
std::optional<int64_t> Value::AsInteger() const
{
    if (const auto* i = Get<int64_t>())
        return *i;
    if (const auto* d = Get<double>())
    {
        // 2^63 is the first double outside int64.
        if (std::isfinite(*d) && std::floor(*d) == *d && std::fabs(*d) < 9.2233720368547758e18)
            return static_cast<int64_t>(*d);
    }
    return std::nullopt;
}

// Linear search returning the first entry with that name; a value that isn't a record answers
// null, just like a missing key. The pointer leads into the record itself, so don't keep it across
// a Set.
const Value* Value::Find(std::string_view key) const
{
    if (const Record* r = Get<Record>())
        for (const auto& [name, value] : *r)
            if (name == key)
                return &value;
    return nullptr;
}

Value* Value::Find(std::string_view key)
{
    // Casting const away is fine here, since this overload is called on a non-const object.
    return const_cast<Value*>(static_cast<const Value*>(this)->Find(key));
}

// Any other kind is replaced by an empty record first, so its old content is lost. An existing key
// keeps its position and a new one goes to the end: setting a to 1, b to 2, then a to 3 reads {a:
// 3, b: 2}.
void Value::Set(std::string_view key, Value value)
{
    if (!Get<Record>())
        m_data = Record{};
    if (Value* existing = Find(key))
    {
        *existing = std::move(value);
        return;
    }
    Get<Record>()->emplace_back(std::string(key), std::move(value));
}

// Meant for display and messages: texts come out without quotes, so the string 5 and the integer 5
// look the same.
std::string Value::ToText() const
{
    switch (GetKind())
    {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return engine::ToText(*Get<bool>());
    case Kind::Int:
        return engine::ToText(static_cast<long long>(*Get<int64_t>()));
    case Kind::Double:
        return engine::ToText(*Get<double>());
    case Kind::String:
        return *Get<std::string>();
    case Kind::Vector2:
    {
        const auto& v = *Get<engine::Vector2>();
        return Format("({0}, {1})", v.x, v.y);
    }
    case Kind::Vector3:
    {
        const auto& v = *Get<engine::Vector3>();
        return Format("({0}, {1}, {2})", v.x, v.y, v.z);
    }
    case Kind::Vector4:
    {
        const auto& v = *Get<engine::Vector4>();
        return Format("({0}, {1}, {2}, {3})", v.x, v.y, v.z, v.w);
    }
    case Kind::Quaternion:
    {
        const auto& v = *Get<engine::Quaternion>();
        return Format("({0}, {1}, {2}, {3})", v.x, v.y, v.z, v.w);
    }
    case Kind::Color:
    {
        const auto& v = *Get<engine::Color>();
        return Format("RGBA({0}, {1}, {2}, {3})", v.r, v.g, v.b, v.a);
    }
    case Kind::List:
    {
        std::string out = "[";
        const auto& list = *Get<List>();
        for (size_t i = 0; i < list.size(); ++i)
            out += (i ? ", " : "") + list[i].ToText();
        return out + "]";
    }
    case Kind::Record:
    {
        std::string out = "{";
        const auto& rec = *Get<Record>();
        for (size_t i = 0; i < rec.size(); ++i)
            out += (i ? ", " : "") + rec[i].first + ": " + rec[i].second.ToText();
        return out + "}";
    }
    case Kind::ObjectRef:
        // The cast selects the unsigned overload of ToText, whatever integer type the id has.
        return "#" + engine::ToText(static_cast<unsigned long long>(Get<ObjectRef>()->id));
    case Kind::AssetRef:
        return "@" + Get<AssetRef>()->name;
    case Kind::Shared:
        // A handle without a target reads the same as a null value.
        return Get<Shared>()->target ? "<shared>" : "null";
    }
    return "";
}

// These words appear in conversion warnings, and differ from ValueType::Name on purpose of kind: a
// stored integer is "integer" here, while a declared field type is "int" or "long".
const char* Value::KindName(Kind kind)
{
    switch (kind)
    {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "bool";
    case Kind::Int:
        return "integer";
    case Kind::Double:
        return "number";
    case Kind::String:
        return "string";
    case Kind::Vector2:
        return "Vector2";
    case Kind::Vector3:
        return "Vector3";
    case Kind::Vector4:
        return "Vector4";
    case Kind::Quaternion:
        return "Quaternion";
    case Kind::Color:
        return "Color";
    case Kind::List:
        return "list";
    case Kind::Record:
        return "record";
    case Kind::ObjectRef:
        return "object reference";
    case Kind::AssetRef:
        return "named reference";
    case Kind::Shared:
        return "shared handle";
    }
    return "?";
}

namespace
{
// Compares with plain !=, so a NaN component makes two values unequal and -0 equals 0. The
// caller's n must match the number of float components starting at x.
template <typename V> bool SameFloats(const V& a, const V& b, int n)
{
    const float* x = &a.x;
    const float* y = &b.x;
    for (int i = 0; i < n; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}
} // namespace

bool operator==(const Value& a, const Value& b)
{
    // Kinds have to match before contents count, so the integer 1 and the double 1.0 are different
    // values although AsNumber gives 1 for both.
    if (a.GetKind() != b.GetKind())
        return false;
    // The math types compare approximately; a value compares its stored numbers exactly.
    switch (a.GetKind())
    {
    case Value::Kind::Vector2:
        return SameFloats(*a.Get<Vector2>(), *b.Get<Vector2>(), 2);
    case Value::Kind::Vector3:
        return SameFloats(*a.Get<Vector3>(), *b.Get<Vector3>(), 3);
    case Value::Kind::Vector4:
        return SameFloats(*a.Get<Vector4>(), *b.Get<Vector4>(), 4);
    case Value::Kind::Quaternion:
        return SameFloats(*a.Get<Quaternion>(), *b.Get<Quaternion>(), 4);
    case Value::Kind::Color:
    {
        // Compared member by member because SameFloats starts from a member called x, and the
        // components used here are r, g, b and a.
        const Color& x = *a.Get<Color>();
        const Color& y = *b.Get<Color>();
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    default:
        return a.m_data == b.m_data;
    }
}

} // namespace engine
