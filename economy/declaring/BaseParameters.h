#pragma once

#include "economy/declaring/AbstractParameterAttribute.h"
#include "economy/parameters/IParameter.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Object;
class TypeInfo;
} // namespace engine

namespace Velmar
{

/// A set of named nodes built from declarations.
///
/// A set class lists its declarations in `static Declarations Declarations()`, its base's list first
/// (`auto d = Parameters::Declarations(); d.push_back(...)`), and is registered with the type registry
/// (as a record type, base named) so its properties tagged AutoBind are found. `Create<T>()` builds it,
/// in this order:
/// 1. an empty map;
/// 2. `Names::ValidateProperties()`;
/// 3. every declaration's `Create()` in order: nothing created is the console error
///    "[{0}] Cannot create parameter with key {1}"; a taken name is "Parameter with key {0} already
///    existed" and that declaration is dropped, its node never wired;
/// 4. every kept declaration's `DoPostProcess` in the same order (so a declaration may name nodes
///    declared after it); a missing name throws ParameterNotFoundError out of `Create<T>()`, and the
///    half-wired set is discarded;
/// 5. every instance property tagged AutoBind receives its node: a property that cannot hold it is the
///    console error "Error binding {0} ({1})", and a property still holding none afterwards the warning
///    "Binding for {0} is null".
/// A set is complete when `Create` returns; its map does not change afterwards.
class BaseParameters
{
  public:
    static constexpr const char* FullName = "Velmar.BaseParameters";
    using DeclarationList = std::vector<std::shared_ptr<const AbstractParameterAttribute>>;

    BaseParameters() = default;
    virtual ~BaseParameters() = default;
    BaseParameters(const BaseParameters&) = delete;
    BaseParameters& operator=(const BaseParameters&) = delete;

    /// The declarations of the base set: none.
    static DeclarationList Declarations() { return {}; }

    /// Builds a set of type T (see the class comment); throws ParameterNotFoundError when a
    /// declaration names a missing node.
    template <typename T, typename... Args> static std::shared_ptr<T> Create(Args&&... args)
    {
        auto set = std::make_shared<T>(std::forward<Args>(args)...);
        set->Build(T::Declarations(), TypeOf(typeid(T)), set.get());
        return set;
    }

    /// The node of that name (exact), or null.
    ParameterPtr operator[](std::string_view name) const;
    /// Stores a node under a free key; false when the key is taken.
    bool AddParameter(const std::string& key, ParameterPtr node);
    /// The names in the order they were added.
    std::vector<std::string> Keys() const;
    /// Number of nodes.
    size_t Count() const { return parameterMap.size(); }

    /// Fills the target's instance properties tagged InjectParameter, in declaration order, with the
    /// nodes they name. Never fails: a missing node or a store that fails is reported to the Logger and
    /// skipped. Overwrites what the properties held.
    void Inject(engine::Object& target) const;
    /// Inject for a registered record or any registered instance (`self` points at a `type`).
    void Inject(const engine::TypeInfo& type, void* self, const std::string& text) const;

    /// The set's text: the full name of its class.
    virtual std::string ToString() const { return ClassName(); }
    /// The full name of the set's class.
    virtual const char* ClassName() const { return FullName; }

    /// Names of the type's instance properties, public and non-public, tagged AutoBind and holding
    /// nodes (inspectors).
    static std::vector<std::string> ParameterProperties(const engine::TypeInfo& type);
    /// Names of every declaration of a set type, inherited ones included (inspectors).
    template <typename T> static std::vector<std::string> AttributedParameterNames()
    {
        std::vector<std::string> names;
        for (const auto& declaration : T::Declarations())
            names.push_back(declaration->Name);
        return names;
    }

  private:
    void Build(const DeclarationList& declarations, const engine::TypeInfo* type, void* self);
    void BindProperties(const engine::TypeInfo& type, void* self);
    static const engine::TypeInfo* TypeOf(const std::type_info& type);

    std::map<std::string, ParameterPtr, std::less<>> parameterMap;
    std::vector<std::string> m_order;
};

} // namespace Velmar
