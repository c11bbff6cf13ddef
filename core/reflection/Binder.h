#pragma once

#include "core/reflection/DataNode.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A dotted member path ("config.speed") resolved once on a start type, then read and written on
/// instances of it. T is the type of the values written.
template <typename T> class Binder
{
  public:
    /// Resolves every step of `path` on `start`; throws std::invalid_argument ("Path is invalid" for an
    /// empty path, the DataNode message for a name that resolves to nothing).
    Binder(const engine::TypeInfo& start, std::string_view path) : type(&start), path(path)
    {
        const engine::TypeInfo* current = &start;
        size_t begin = 0;
        while (begin <= path.size() && !path.empty())
        {
            const size_t dot = std::min(path.find('.', begin), path.size());
            if (!current)
                throw std::invalid_argument(
                    engine::Format("Cannot find field or property named \"{0}\" of type {1}",
                                   path.substr(begin, dot - begin),
                                   nodes.empty() ? start.Name() : nodes.back().member->Type().Name()));
            nodes.emplace_back(*current, path.substr(begin, dot - begin));
            current = nodes.back().ValueType();
            begin = dot + 1;
        }
        if (nodes.empty())
            throw std::invalid_argument("Path is invalid");
    }

    /// The start type.
    const engine::TypeInfo* type;
    /// The dotted path as given.
    std::string path;
    /// One node per name of the path.
    std::vector<DataNode> nodes;

    /// Reads every node but the last from target, then writes value (its text when asString) into the
    /// last one; false when a step reads none or the value does not fit.
    bool Bind(engine::Object& target, const T& value, bool asString) const
    {
        const engine::Value written =
            asString ? engine::Value(engine::ToText(value)) : engine::ValueTraits<T>::ToValue(value);
        return engine::TypeRegistry::TrySetMember(target, path, written);
    }

    /// Reads every node in turn and gives the last value as a number (0 when it is none or no number).
    double GetValue(const engine::Object& target) const
    {
        engine::Value out;
        if (!engine::TypeRegistry::TryGetMember(target, path, out))
            return 0;
        if (const bool* b = out.Get<bool>())
            return *b ? 1 : 0;
        return out.AsNumber().value_or(0);
    }
};
