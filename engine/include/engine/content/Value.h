#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace engine
{

/// A loosely typed value: what by-name reads, writes and calls of the type registry exchange, and what
/// content documents turn into before they reach a field.
class Value
{
  public:
    /// The alternatives a value can hold.
    enum class Kind
    {
        Null,
        Bool,
        Int,
        Double,
        String,
        Vector2,
        Vector3,
        Vector4,
        Quaternion,
        Color,
        List,
        Record,
        ObjectRef,
        AssetRef,
        Shared
    };

    /// A reference to a live object (scene object, component or asset) by instance id; 0 is none.
    struct ObjectRef
    {
        /// Instance id of the target (see Object::InstanceId).
        uint64_t id = 0;
        friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
    };
    /// A reference by name to an asset ("Levels/LevelsConfig") or a template ("Templates/HammerView").
    struct AssetRef
    {
        /// The path name under the resources or content folder, without extension.
        std::string name;
        friend bool operator==(const AssetRef&, const AssetRef&) = default;
    };
    /// A shared handle to an object that lives in code only (never in content): by-name access between
    /// code, for members that hold a `std::shared_ptr`. A family stores the handle as its root type
    /// (`type`), so a reader casts it back from that root and downcasts from there.
    struct Shared
    {
        /// The object; null for a handle to nothing.
        std::shared_ptr<void> target;
        /// The C++ type `target` points at.
        std::type_index type = typeid(void);
        friend bool operator==(const Shared& a, const Shared& b) { return a.target == b.target; }
    };
    using List = std::vector<Value>;
    /// Named entries in their authored order.
    using Record = std::vector<std::pair<std::string, Value>>;

    /// The null value.
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : m_data(v) {}
    Value(int v) : m_data(static_cast<int64_t>(v)) {}
    Value(long v) : m_data(static_cast<int64_t>(v)) {}
    Value(long long v) : m_data(static_cast<int64_t>(v)) {}
    Value(float v) : m_data(static_cast<double>(v)) {}
    Value(double v) : m_data(v) {}
    Value(const char* v) : m_data(std::string(v ? v : "")) {}
    Value(std::string v) : m_data(std::move(v)) {}
    Value(std::string_view v) : m_data(std::string(v)) {}
    Value(engine::Vector2 v) : m_data(v) {}
    Value(engine::Vector3 v) : m_data(v) {}
    Value(engine::Vector4 v) : m_data(v) {}
    Value(engine::Quaternion v) : m_data(v) {}
    Value(engine::Color v) : m_data(v) {}
    Value(List v) : m_data(std::move(v)) {}
    Value(Record v) : m_data(std::move(v)) {}
    Value(ObjectRef v) : m_data(v) {}
    Value(AssetRef v) : m_data(std::move(v)) {}
    Value(Shared v) : m_data(std::move(v)) {}

    /// A reference to the object with this instance id (0 gives a reference to none).
    static Value Reference(uint64_t instanceId) { return Value(ObjectRef{instanceId}); }
    /// A by-name reference to an asset or template.
    static Value NamedReference(std::string name) { return Value(AssetRef{std::move(name)}); }
    /// An empty list.
    static Value EmptyList() { return Value(List{}); }
    /// An empty record.
    static Value EmptyRecord() { return Value(Record{}); }

    /// Which alternative is held.
    Kind GetKind() const { return static_cast<Kind>(m_data.index()); }
    /// True for the null value.
    bool IsNull() const { return GetKind() == Kind::Null; }
    /// True for Int and Double.
    bool IsNumber() const { return GetKind() == Kind::Int || GetKind() == Kind::Double; }

    /// The held alternative of type T, or null when another one is held.
    template <typename T> const T* Get() const { return std::get_if<T>(&m_data); }
    template <typename T> T* Get() { return std::get_if<T>(&m_data); }

    /// An Int or a Double as a double; nothing for other kinds.
    std::optional<double> AsNumber() const;
    /// An Int, or a Double without fraction that fits; nothing otherwise.
    std::optional<int64_t> AsInteger() const;

    /// The entry of a record by name (first match), or null when this is no record or has no such entry.
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    /// Sets (replaces or appends) an entry; turns a non-record value into a record first.
    void Set(std::string_view key, Value value);

    /// Short readable text for logs and formatting: "True", "2.5", "abc", "(1, 2, 3)", "[1, 2]", "{a: 1}",
    /// "#12" (object), "@Levels/LevelsConfig" (by name), "<shared>" (a code-side handle), "null".
    std::string ToText() const;
    /// Lower-case name of a kind for messages ("number", "string", "list", ...).
    static const char* KindName(Kind kind);

    /// Exact equality (same kind, same contents; vectors compare exactly).
    friend bool operator==(const Value& a, const Value& b);

  private:
    std::variant<std::monostate, bool, int64_t, double, std::string, engine::Vector2, engine::Vector3,
                 engine::Vector4, engine::Quaternion, engine::Color, List, Record, ObjectRef, AssetRef,
                 Shared>
        m_data;
};

} // namespace engine
