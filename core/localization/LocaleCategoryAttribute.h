#pragma once

/// Editor tag "LocaleCategory" on translation category fields; carries no data.
class LocaleCategoryAttribute
{
  public:
    /// The tag name in the type registry.
    static constexpr const char* TagName = "LocaleCategory";
};
