#pragma once

/// Editor tag "BindingFlags" on binder flag fields (shown as filter names); carries no data.
class BindingFlagsAttribute
{
  public:
    /// The tag name in the type registry.
    static constexpr const char* TagName = "BindingFlags";
};
