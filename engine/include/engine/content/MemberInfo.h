#pragma once

#include "engine/content/ConvertNotes.h"
#include "engine/content/Value.h"
#include "engine/content/ValueType.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class TypeInfo;

/// What kind of member a MemberInfo describes.
enum class MemberKind
{
    Field,
    Property,
    Method
};

/// Outcome of a by-name write or call.
enum class AccessResult
{
    Ok,
    NotFound,  ///< no member of that name (or no method of that arity)
    WrongType, ///< the value does not convert to the member's type; the member is unchanged
    ReadOnly   ///< a property without setter
};

/// A tag on a member: a name and optional arguments ("Header" "Ads", "Range" 0 1,
/// "RemoteFloatField" "ads_inter_timeout_after_rv", "FieldIdentifier" "click").
struct MemberAttribute
{
    /// The tag's name.
    std::string name;
    /// Its arguments in order.
    std::vector<Value> args;

    /// The argument at an index, or null.
    const Value* Arg(size_t index) const { return index < args.size() ? &args[index] : nullptr; }
};

/// One registered member of a type: a field, a property (getter and optional setter) or a method with
/// zero or one argument; instance or static. Accessors take a pointer to an instance of the declaring
/// type (ignored for static members). Lives as long as the registry (the whole process).
class MemberInfo
{
  public:
    using Getter = std::function<Value(const void* self)>;
    using Setter = std::function<bool(void* self, const Value& value, ConvertNotes& notes)>;
    using Caller = std::function<bool(void* self, const Value* arg, Value& result, ConvertNotes& notes)>;

    MemberInfo(const TypeInfo& declaringType, std::string name, MemberKind kind, ValueType type)
        : m_declaringType(&declaringType), m_name(std::move(name)), m_kind(kind), m_type(std::move(type))
    {
    }

    /// The member's name as registered ("m_levels").
    const std::string& Name() const { return m_name; }
    /// Field, property or method.
    MemberKind Kind() const { return m_kind; }
    /// The type that registered the member.
    const TypeInfo& DeclaringType() const { return *m_declaringType; }
    /// Value type of a field or property; return type of a method (Void when it returns nothing).
    const ValueType& Type() const { return m_type; }
    /// True for static fields and properties.
    bool IsStatic() const { return m_static; }
    /// False when registered with NonPublic().
    bool IsPublic() const { return m_public; }
    /// Number of arguments of a method (0 or 1); 0 for fields and properties.
    int ParameterCount() const { return m_parameter ? 1 : 0; }
    /// Type of a method's single argument, or null.
    const ValueType* ParameterType() const { return m_parameter ? &*m_parameter : nullptr; }
    /// True for fields and properties with a getter.
    bool CanRead() const { return static_cast<bool>(m_get); }
    /// True for fields and properties with a setter.
    bool CanWrite() const { return static_cast<bool>(m_set); }

    /// Tags in the order they were added.
    const std::vector<MemberAttribute>& Attributes() const { return m_attributes; }
    /// The first tag with this name, or null.
    const MemberAttribute* FindAttribute(std::string_view name) const;
    /// True when a tag with this name is present.
    bool HasAttribute(std::string_view name) const { return FindAttribute(name) != nullptr; }

    /// Reads a field or property of `self` (an instance of the declaring type). False for methods.
    bool Get(const void* self, Value& out) const;
    /// Writes a field or property; the member is unchanged unless Ok.
    AccessResult Set(void* self, const Value& value, ConvertNotes& notes) const;
    /// Calls a method; arg must be given exactly when the method takes one. result gets the return
    /// value (null for void methods).
    AccessResult Call(void* self, const Value* arg, Value& result, ConvertNotes& notes) const;

    // Registration side (TypeBuilder).
    void SetAccessors(Getter get, Setter set) { m_get = std::move(get), m_set = std::move(set); }
    void SetCaller(Caller call, std::optional<ValueType> parameter)
    {
        m_call = std::move(call), m_parameter = std::move(parameter);
    }
    void SetStatic(bool isStatic) { m_static = isStatic; }
    void SetPublic(bool isPublic) { m_public = isPublic; }
    void AddAttribute(MemberAttribute attribute) { m_attributes.push_back(std::move(attribute)); }

  private:
    const TypeInfo* m_declaringType;
    std::string m_name;
    MemberKind m_kind;
    ValueType m_type;
    bool m_static = false;
    bool m_public = true;
    std::optional<ValueType> m_parameter;
    std::vector<MemberAttribute> m_attributes;
    Getter m_get;
    Setter m_set;
    Caller m_call;
};

} // namespace engine
