#pragma once

#include "toolkit/collections/Notification.h"

#include <unordered_map>

namespace TamselExtra
{

/// A boolean made of votes from several owners, combined with AND or OR; the default holds while
/// nobody has voted.
class CombinedCondition
{
  public:
    enum class Type
    {
        AND = 0,
        OR = 1
    };

    /// Owners are told apart by address; a vote stays until the condition itself goes away.
    using Owner = const void*;

    CombinedCondition() = default;
    explicit CombinedCondition(bool def) : _defaultValue(def) {}

    Type type = Type::AND;
    /// Raised when the combined value flips.
    Notification onValueChanged;

    /// The owner's vote; false when it has none.
    bool Get(Owner o) const;
    /// Stores the owner's vote and raises onValueChanged when the combined value flipped.
    void Set(Owner o, bool value);
    /// Sets every current owner's vote; one notification at most.
    void SetAll(bool b);
    bool defaultValue() const { return _defaultValue; }
    /// The combined value.
    bool _GetValue() const;
    operator bool() const { return _GetValue(); }

  private:
    bool _defaultValue = false;
    std::unordered_map<Owner, bool> dict;
};

} // namespace TamselExtra
