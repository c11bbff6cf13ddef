/*
 * Stores ints, texts, flags and dates using only the int and text calls of the engine's
 * preferences: flags go through SetInt and GetInt, dates through SetString and GetString. DateText
 * and ParseDateText are two halves of one format and must change together, or dates already stored
 * stop reading back.
 */
#include "services/notifications/CustomPreferences.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"

#include <array>

namespace NotificationSystem::Scripts
{

void CustomPreferences::SetInt(const std::string& key, int value)
{
    engine::Preferences::SetInt(key, value);
}

int CustomPreferences::GetInt(const std::string& key, int defaultValue)
{
    return engine::Preferences::GetInt(key, defaultValue);
}

void CustomPreferences::SetString(const std::string& key, const std::string& value)
{
    engine::Preferences::SetString(key, value);
}

std::string CustomPreferences::GetString(const std::string& key, const std::string& defaultValue)
{
    return engine::Preferences::GetString(key, defaultValue);
}

void CustomPreferences::SetBool(const std::string& key, bool value)
{
    SetInt(key, value ? 1 : 0);
}

bool CustomPreferences::GetBool(const std::string& key, bool defaultValue)
{
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

std::string CustomPreferences::DateText(engine::LocalDateTime v)
{
    return engine::Format("{0}.{1}.{2}.{3}.{4}.{5}", v.Year(), v.Month(), v.Day(), v.Hour(), v.Minute(),
                          v.Second());
}

std::optional<engine::LocalDateTime> CustomPreferences::ParseDateText(const std::string& text)
{
    std::array<int, 6> parts{};
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        const size_t dot = text.find('.', start);
        const bool last = i + 1 == parts.size();
        // The sixth part must be the one with no dot after it. "2024.3.7" fails at its third part,
        // where a dot is missing, and a text of seven numbers fails at the sixth, where a dot is
        // left over.
        if (last != (dot == std::string::npos))
            return std::nullopt;
        const std::optional<int> n =
            engine::ParseInt(text.substr(start, last ? std::string::npos : dot - start));
        if (!n)
            return std::nullopt;
        parts[i] = *n;
        // After the last part dot is npos and this wraps to 0, which is harmless because the loop
        // ends there.
        start = dot + 1;
    }
    return engine::LocalDateTime::FromParts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

void CustomPreferences::SetDateTime(const std::string& key, engine::LocalDateTime value)
{
    SetString(key, DateText(value));
}

engine::LocalDateTime CustomPreferences::GetDateTime(const std::string& key,
                                                     engine::LocalDateTime defaultValue)
{
    // The default is handed over as text, so a missing key takes the same path as a stored date
    // and also loses its fraction of a second.
    const std::string text = GetString(key, DateText(defaultValue));
    if (std::optional<engine::LocalDateTime> date = ParseDateText(text))
        return *date;
    engine::Console::LogError(engine::Format("Stored date {0} is not a date: {1}", key, text));
    // Sends the default through the text form again, so a damaged value and a missing key give the
    // same result.
    return ParseDateText(DateText(defaultValue)).value_or(defaultValue);
}

} // namespace NotificationSystem::Scripts
