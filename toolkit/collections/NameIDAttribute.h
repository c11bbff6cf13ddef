#pragma once

#include <string>
#include <utility>

namespace TamselExtra
{

/// Marks a text field that holds a name identifier.
class NameIDAttribute
{
  public:
    NameIDAttribute() = default;
    explicit NameIDAttribute(std::string callbackName) : callback(std::move(callbackName)) {}

    /// Name of the method to call, set where the attribute is applied.
    std::string callback;
};

} // namespace TamselExtra
