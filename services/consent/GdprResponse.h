#pragma once

#include "services/consent/DialogType.h"

#include <optional>
#include <string>
#include <string_view>

namespace GDPR
{

/// The check server's answer: JSON members "dialogType", "minAge", "country".
struct GdprResponse
{
    GdprResponse() = default;
    GdprResponse(std::string country, int minAge, std::string dialogType);

    /// Reads an answer body; none (with the parser's message in error) when it is not a JSON object.
    /// Missing or mistyped members keep their defaults (empty texts, age 0).
    static std::optional<GdprResponse> FromJson(std::string_view text, std::string* error = nullptr);
    /// Exactly "gdpr" or "ccpa"; anything else (other case, other words) is None.
    static GDPR::DialogType GetDialogType(const std::string& dialogType);
    GDPR::DialogType DialogType() const { return GetDialogType(dialogType); }

    std::string dialogType;
    int minAge = 0;
    std::string country;
};

} // namespace GDPR
