#pragma once

#include "engine/platform/SystemLanguage.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine
{
/// The member name of a device language ("ChineseSimplified"); the number's text for a value outside
/// the enumeration.
std::string SystemLanguageName(SystemLanguage language);
/// The device language of a member name (exact letter case), or nothing.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);
} // namespace engine
