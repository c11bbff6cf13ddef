#pragma once

#include "engine/content/Value.h"

#include <optional>
#include <string>
#include <string_view>

/// Short translation lookups for code.
class T
{
  public:
    /// The raw text of the key's entry in the current language, else in English; nothing when absent.
    static std::optional<std::string> _(std::string_view key);
    /// The raw text of the key's entry in the English table; nothing when absent. (Read "_D": a
    /// leading underscore before a capital is reserved in C++.)
    static std::optional<std::string> _d(std::string_view key);
    /// The parsed value of the key's entry in the English table; the null value when absent.
    static engine::Value D(std::string_view key);
};
