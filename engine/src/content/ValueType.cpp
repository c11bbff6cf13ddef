/*
 * Describes a declared type by a kind, a C++ type and, for lists, an element type. The kind
 * decides which registry is asked for details, and the readable name is built from the answer.
 * List descriptions nest, so naming and comparing walk down the element chain.
 */
#include "engine/content/ValueType.h"

#include "engine/content/EnumInfo.h"
#include "engine/content/TypeRegistry.h"

namespace engine
{

// Kinds that have no registered class behind them answer null without a lookup. Callers must
// handle null for the other kinds too, as Name does.
const TypeInfo* ValueType::Type() const
{
    if (kind != ValueKind::Record && kind != ValueKind::ObjectRef && kind != ValueKind::Shared)
        return nullptr;
    return TypeRegistry::FindType(cppType);
}

const EnumInfo* ValueType::Enum() const
{
    return kind == ValueKind::Enum ? TypeRegistry::FindEnum(cppType) : nullptr;
}

std::string ValueType::Name() const
{
    switch (kind)
    {
    case ValueKind::Void:
        return "void";
    case ValueKind::Bool:
        return "bool";
    case ValueKind::Int32:
        return "int";
    case ValueKind::Int64:
        return "long";
    case ValueKind::Float:
        return "float";
    case ValueKind::Double:
        return "double";
    case ValueKind::String:
        return "string";
    case ValueKind::Vector2:
        return "Vector2";
    case ValueKind::Vector3:
        return "Vector3";
    case ValueKind::Vector4:
        return "Vector4";
    case ValueKind::Quaternion:
        return "Quaternion";
    case ValueKind::Color:
        return "Color";
    case ValueKind::List:
        // Nested lists are named from the inside out, as in List<List<int>>; a list without a
        // known element reads List<?>.
        return "List<" + (element ? element->Name() : std::string("?")) + ">";
    case ValueKind::TemplateRef:
        return "template";
    case ValueKind::Curve:
        return "AnimationCurve";
    case ValueKind::Event:
        return "SceneEvent";
    case ValueKind::Any:
        return "value";
    case ValueKind::Shared:
        if (const TypeInfo* t = Type())
            return t->Name();
        break;
    case ValueKind::Enum:
        if (const EnumInfo* e = Enum())
            return e->Name();
        break;
    case ValueKind::Record:
    case ValueKind::ObjectRef:
        if (const TypeInfo* t = Type())
            return t->Name();
        break;
    }
    // Reached when a class or enum isn't registered, so the result is the compiler's own spelling.
    return cppType.name();
}

bool operator==(const ValueType& a, const ValueType& b)
{
    if (a.kind != b.kind || a.cppType != b.cppType)
        return false;
    // With at least one element missing, the pointers are equal only if both are null. Past this
    // point both exist and are compared by content, so separately built descriptions can be equal.
    if (!a.element || !b.element)
        return a.element == b.element;
    return *a.element == *b.element;
}

} // namespace engine
