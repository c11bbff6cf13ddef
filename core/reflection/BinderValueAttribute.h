#pragma once

/// Marker tag "BinderValue" on the values a binder writes; carries no data.
class BinderValueAttribute
{
  public:
    /// The tag name in the type registry.
    static constexpr const char* TagName = "BinderValue";
};
