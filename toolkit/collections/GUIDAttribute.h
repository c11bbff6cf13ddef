#pragma once

#include <string>

namespace TamselExtra
{

/// Marks a text field that holds a generated identifier.
class GUIDAttribute
{
  public:
    /// A new random identifier: 32 lower-case hex digits grouped 8-4-4-4-12 with hyphens.
    static std::string Generate();
};

} // namespace TamselExtra
