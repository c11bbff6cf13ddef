#pragma once

#include "core/reflection/FieldIdentifierAttribute.h"
#include "engine/content/MemberInfo.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <string>
#include <utility>
#include <vector>

/// Selects one field of TContainer by an identifier written in scene data: the fields tagged
/// "FieldIdentifier" are the candidates, each known by the tag's name or, without one, its own name.
/// TContainer must be registered; its lists are read from the registry at every use.
template <typename TContainer, typename TProperty> class FieldSelector
{
  public:
    /// One tagged field and its attribute.
    using Pair = std::pair<const engine::MemberInfo*, FieldIdentifierAttribute>;

    virtual ~FieldSelector() = default;

    /// The identifier of the selected field.
    std::string name;

    /// Every instance field of TContainer that carries the attribute, in declaration order.
    static std::vector<Pair> Pairs()
    {
        std::vector<Pair> pairs;
        const engine::TypeInfo* type = engine::TypeRegistry::TypeOf<TContainer>();
        if (!type)
            return pairs;
        for (const engine::MemberInfo* field : type->Fields())
            if (!field->IsStatic())
                if (auto attribute = FieldIdentifierAttribute::Of(*field))
                    pairs.emplace_back(field, std::move(*attribute));
        return pairs;
    }

    /// The identifiers of Pairs in field order (the tag's name, else the field's name).
    static std::vector<std::string> Identifiers()
    {
        std::vector<std::string> ids;
        for (const Pair& pair : Pairs())
            ids.push_back(IdentifierOf(pair));
        return ids;
    }

    /// The selected field: kept after the first successful lookup; null (logged) when no identifier
    /// equals `name`, in which case the next use looks again.
    const engine::MemberInfo* Field()
    {
        if (m_field)
            return m_field;
        for (const Pair& pair : Pairs())
            if (IdentifierOf(pair) == name)
                return m_field = pair.first;
        const engine::TypeInfo* type = engine::TypeRegistry::TypeOf<TContainer>();
        engine::Console::LogError(engine::Format("Property {0} not found in {1}", name,
                                                 type ? type->Name() : typeid(TContainer).name()));
        return nullptr;
    }

    /// The selected field's value, as the concrete selector reads it.
    virtual TProperty Value() = 0;

  private:
    static std::string IdentifierOf(const Pair& pair)
    {
        return pair.second.name.empty() ? pair.first->Name() : pair.second.name;
    }

    const engine::MemberInfo* m_field = nullptr;
};
