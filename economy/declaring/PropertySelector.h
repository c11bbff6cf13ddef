#pragma once

#include "economy/declaring/ParameterMarks.h"
#include "engine/content/MemberInfo.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Velmar
{

/// Chooses one property of a manager (TContainer) by a stored name: the candidates are TContainer's
/// instance properties, public and non-public, tagged PropertyIdentifier, each known by the tag's name
/// or, without one, its own name. TContainer must be registered with the type registry. Kept inside
/// its owner's record and copied with it; the chosen property is cached after the first successful
/// lookup, while a miss caches nothing and is reported again on every read.
template <typename TContainer, typename TProperty> class PropertySelector
{
  public:
    /// One tagged property and its mark.
    using Pair = std::pair<const engine::MemberInfo*, PropertyIdentifierAttribute>;
    static constexpr const char* NotFoundMessage = "Property {0} not found in {1}";

    virtual ~PropertySelector() = default;

    /// The identifier of the chosen property (set in content).
    std::string name;

    /// The tagged instance properties of TContainer with their marks, in declaration order.
    static std::vector<Pair> Pairs()
    {
        std::vector<Pair> pairs;
        if (const engine::TypeInfo* type = engine::TypeRegistry::TypeOf<TContainer>())
            for (const engine::MemberInfo* member : type->Members())
                if (member->Kind() == engine::MemberKind::Property && !member->IsStatic())
                    if (auto mark = PropertyIdentifierAttribute::Of(*member))
                        pairs.emplace_back(member, std::move(*mark));
        return pairs;
    }

    /// Each pair's identifier, in order.
    static std::vector<std::string> Identifiers()
    {
        std::vector<std::string> ids;
        for (const Pair& pair : Pairs())
            ids.push_back(IdentifierOf(pair));
        return ids;
    }

    /// The chosen property, or null after the console error "Property {0} not found in {1}".
    const engine::MemberInfo* Property()
    {
        if (property)
            return property;
        for (const Pair& pair : Pairs())
            if (IdentifierOf(pair) == name)
                return property = pair.first;
        engine::Console::LogError(engine::Format(NotFoundMessage, name, ContainerName()));
        return nullptr;
    }

    /// The chosen property's value read from a container (as the concrete selector converts it).
    virtual TProperty Value(const TContainer& container) = 0;

  protected:
    /// The chosen property of the container as a registry value; nothing when none is chosen.
    std::optional<engine::Value> Read(const TContainer& container)
    {
        const engine::MemberInfo* chosen = Property();
        const engine::TypeInfo* type = engine::TypeRegistry::TypeOf<TContainer>();
        if (!chosen || !type)
            return std::nullopt;
        void* self = type->Upcast(const_cast<TContainer*>(&container), chosen->DeclaringType());
        engine::Value out;
        if (!self || !chosen->Get(self, out))
            return std::nullopt;
        return out;
    }

  private:
    static std::string IdentifierOf(const Pair& pair)
    {
        return pair.second.name.empty() ? pair.first->Name() : pair.second.name;
    }
    static std::string ContainerName()
    {
        const engine::TypeInfo* type = engine::TypeRegistry::TypeOf<TContainer>();
        return type ? type->Name() : typeid(TContainer).name();
    }

    const engine::MemberInfo* property = nullptr;
};

} // namespace Velmar
