#pragma once

#include "economy/parameters/ChangedEvent.h"
#include "engine/content/ValueTraits.h"
#include "engine/core/Text.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Velmar
{

/// A node of the parameter graph: a named double with a change event.
///
/// Ownership: nodes are held by `std::shared_ptr<IParameter>` (`ParameterPtr`) and shared between
/// parameter sets, bridges, evaluators and valves. A node holds what it reads (its inputs or source)
/// strongly and is held by nothing it feeds, so a graph without cycles frees itself; a node that goes
/// away unsubscribes from what it read (see ChangedEvent).
///
/// Cycles are refused where a link is made (ParameterGraph::CanLink), since a change passes on
/// synchronously and a cycle would never end.
class IParameter
{
  public:
    /// The full name of the class: namespace, a point and the class name.
    static constexpr const char* FullName = "Velmar.IParameter";

    virtual ~IParameter() = default;

    /// The change event (subscribe and unsubscribe through it); handlers get this node.
    virtual ChangedEvent& Changed() = 0;
    /// The node's value.
    virtual double Value() const = 0;
    /// Writes the value, as each kind allows (some refuse with a console line or an exception).
    virtual void SetValue(double value) = 0;
    /// The node's name (the key of its set; may be empty).
    virtual const std::string& Name() const = 0;
    /// Stores a new name.
    virtual void SetName(std::string name) = 0;
    /// The node described in one line ("{name} ({class})" and the kind's extras).
    virtual std::string Description() const = 0;

    /// The full name of the node's class ("Velmar.BoundParameter").
    virtual const char* ClassName() const = 0;
    /// Appends the nodes this node reads (inputs, source); used by the cycle check.
    virtual void Upstream(std::vector<const IParameter*>& out) const { (void)out; }
};

/// The handle by which nodes are held and shared.
using ParameterPtr = std::shared_ptr<IParameter>;

/// The full name of a node type (its FullName).
template <typename T> constexpr const char* FullNameOf()
{
    return T::FullName;
}

} // namespace Velmar

namespace engine
{
/// Node handles travel through the type registry as shared handles stored as IParameter, so a
/// registered property of any node type can take any node and refuse one it cannot hold.
template <typename T>
requires std::is_base_of_v<Velmar::IParameter, T>
struct ValueTraits<std::shared_ptr<T>>
{
    static ValueType Describe() { return {ValueKind::Shared, typeid(T), nullptr}; }
    static Value ToValue(const std::shared_ptr<T>& v)
    {
        std::shared_ptr<Velmar::IParameter> root = v;
        return Value(Value::Shared{std::static_pointer_cast<void>(root), typeid(Velmar::IParameter)});
    }
    static bool FromValue(const Value& v, std::shared_ptr<T>& out, ConvertNotes& notes)
    {
        if (v.IsNull())
        {
            out = nullptr;
            return true;
        }
        const Value::Shared* shared = v.Get<Value::Shared>();
        if (!shared || (shared->target && shared->type != typeid(Velmar::IParameter)))
        {
            notes.Warn(Format("a {0} is not a parameter", Value::KindName(v.GetKind())));
            return false;
        }
        auto root = std::static_pointer_cast<Velmar::IParameter>(shared->target);
        auto cast = std::dynamic_pointer_cast<T>(root);
        if (root && !cast)
        {
            notes.Warn(Format("a {0} is not a {1}", root->ClassName(), Velmar::FullNameOf<T>()));
            return false;
        }
        out = std::move(cast);
        return true;
    }
};
} // namespace engine
