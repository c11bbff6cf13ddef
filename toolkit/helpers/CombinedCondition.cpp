/*
 * Combines the stored votes of several owners into one boolean and raises a notification when a
 * vote changes the result. Set and SetAll compare _GetValue before and after writing. The result
 * is computed on each call, so assigning type takes effect at once but raises nothing.
 */
#include "toolkit/helpers/CombinedCondition.h"

#include <vector>

namespace TamselExtra
{

bool CombinedCondition::Get(Owner o) const
{
    // find adds no entry; dict[o] would record a false vote and end the default.
    const auto it = dict.find(o);
    return it != dict.end() && it->second;
}

void CombinedCondition::Set(Owner o, bool value)
{
    // Even a first vote can flip the value: with default false and AND, a first true vote replaces
    // the default and raises the event.
    const bool before = _GetValue();
    dict[o] = value;
    if (_GetValue() != before)
        onValueChanged.Raise();
}

void CombinedCondition::SetAll(bool b)
{
    const bool before = _GetValue();
    std::vector<Owner> owners;
    owners.reserve(dict.size());
    for (const auto& entry : dict)
        owners.push_back(entry.first);
    // With no owners nothing is written, so the default still holds.
    for (Owner o : owners)
        dict[o] = b;
    if (_GetValue() != before)
        onValueChanged.Raise();
}

bool CombinedCondition::_GetValue() const
{
    if (dict.empty())
        return _defaultValue;
    switch (type)
    {
    case Type::OR:
        for (const auto& entry : dict)
        {
            if (entry.second)
                return true;
        }
        return false;
    case Type::AND:
        for (const auto& entry : dict)
        {
            if (!entry.second)
                return false;
        }
        return true;
    }
    return true;
}

} // namespace TamselExtra
