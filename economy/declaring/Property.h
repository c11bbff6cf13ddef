#pragma once

#include "core/reflection/ReflectionUtils.h"
#include "engine/content/MemberInfo.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/TypeRegistry.h"

#include <string>
#include <vector>

namespace Velmar
{

/// A property of a manager (TContainer) of a given type, chosen by name; no kind in this game.
template <typename TContainer, typename TProperty> class Property
{
  public:
    virtual ~Property() = default;
    /// The chosen property's value.
    virtual TProperty Value() = 0;

    /// Names of TContainer's instance properties, public and non-public, whose type is TProperty or
    /// derives from it.
    static std::vector<std::string> Properties()
    {
        std::vector<std::string> names;
        const engine::TypeInfo* type = engine::TypeRegistry::TypeOf<TContainer>();
        if (!type)
            return names;
        const engine::ValueType wanted = engine::ValueTraits<TProperty>::Describe();
        for (const engine::MemberInfo* member : type->Members())
            if (member->Kind() == engine::MemberKind::Property && !member->IsStatic() &&
                ReflectionUtils::Fits(member->Type(), wanted, true))
                names.push_back(member->Name());
        return names;
    }
};

} // namespace Velmar
