#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine
{

class TypeInfo;
class EnumInfo;

/// What a declared member holds, as far as by-name access cares.
enum class ValueKind
{
    Void,
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    List,
    Record,
    ObjectRef,
    TemplateRef,
    Curve,
    Event,
    Shared, ///< a std::shared_ptr member (Value::Shared); cppType is the pointee
    Any
};

/// The declared type of a field, property, method result or parameter: its kind, the C++ type, and for
/// lists the element type. Records, object references and enums name their registered type.
struct ValueType
{
    /// The kind of value.
    ValueKind kind = ValueKind::Void;
    /// The C++ type (of the target for object references, of the element type's holder for lists).
    std::type_index cppType = typeid(void);
    /// Element type of a list; null otherwise.
    std::shared_ptr<const ValueType> element;

    /// The registered type of a record, an object reference's target or a shared handle's pointee; null
    /// when not registered.
    const TypeInfo* Type() const;
    /// The registered enum of an Enum; null when not registered.
    const EnumInfo* Enum() const;
    /// Readable name: "float", "int", "string", "Vector3", "List<ResultMark>", a registered type name.
    std::string Name() const;

    /// Same kind, same C++ type, same element type.
    friend bool operator==(const ValueType& a, const ValueType& b);
};

} // namespace engine
