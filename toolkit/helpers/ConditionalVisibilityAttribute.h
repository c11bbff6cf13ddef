#pragma once

#include "engine/content/Value.h"

#include <string>

namespace TamselExtra
{

/// Editor display marker: the field is shown only while another field (by path) has a value. No
/// run-time effect.
class ConditionalVisibilityAttribute
{
  public:
    static constexpr const char* TagName = "ConditionalVisibility";
    std::string conditionalPropertyPath;
    engine::Value condition;

    ConditionalVisibilityAttribute(std::string path, engine::Value cond)
        : conditionalPropertyPath(std::move(path)), condition(std::move(cond))
    {
    }
    /// It reports itself as a default attribute.
    bool IsDefaultAttribute() const { return true; }
};

} // namespace TamselExtra
