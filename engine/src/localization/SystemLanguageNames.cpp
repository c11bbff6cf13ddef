/*
 * Converts between SystemLanguage values and their English names through one table, in which a
 * name's position is the enumeration's number. Both directions read the same table, so a listed
 * name survives the trip to a value and back. LocalizationManager compares these names with the
 * language names in its document to choose the start language, so changing a spelling here changes
 * which language is matched.
 */
#include "engine/localization/SystemLanguageNames.h"

#include <array>

namespace engine
{
namespace
{
// In the order of the enumeration's numbers, which are dense from 0 to Unknown.
constexpr std::array<const char*, 43> kNames = {"Afrikaans",
                                                "Arabic",
                                                "Basque",
                                                "Belarusian",
                                                "Bulgarian",
                                                "Catalan",
                                                "Chinese",
                                                "Czech",
                                                "Danish",
                                                "Dutch",
                                                "English",
                                                "Estonian",
                                                "Faroese",
                                                "Finnish",
                                                "French",
                                                "German",
                                                "Greek",
                                                "Hebrew",
                                                "Hungarian",
                                                "Icelandic",
                                                "Indonesian",
                                                "Italian",
                                                "Japanese",
                                                "Korean",
                                                "Latvian",
                                                "Lithuanian",
                                                "Norwegian",
                                                "Polish",
                                                "Portuguese",
                                                "Romanian",
                                                "Russian",
                                                "SerboCroatian",
                                                "Slovak",
                                                "Slovenian",
                                                "Spanish",
                                                "Swedish",
                                                "Thai",
                                                "Turkish",
                                                "Ukrainian",
                                                "Vietnamese",
                                                "ChineseSimplified",
                                                "ChineseTraditional",
                                                "Unknown"};
// Stops the build when a language is added to the enumeration before Unknown without a name here,
// or the reverse. It compares the length only: two swapped names would pass, so the order must be
// kept by hand.
static_assert(static_cast<size_t>(SystemLanguage::Unknown) + 1 == kNames.size());
} // namespace

// Value 1 gives "Arabic"; a value beyond the table gives its number as text, so 50 becomes "50".
std::string SystemLanguageName(SystemLanguage language)
{
    // A negative value turns into a huge index here, so the single upper bound check covers both
    // ends.
    const auto index = static_cast<size_t>(language);
    return index < kNames.size() ? kNames[index] : std::to_string(static_cast<int>(language));
}

// Matches exactly, including case: "English" gives the value 10, "english" gives nullopt.
// "Unknown" is a listed name and returns SystemLanguage::Unknown, not nullopt. The number texts
// that SystemLanguageName makes for values outside the table are not read back.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name)
{
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i])
            return static_cast<SystemLanguage>(i);
    return std::nullopt;
}
} // namespace engine
