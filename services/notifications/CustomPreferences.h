#pragma once

#include "engine/time/LocalDateTime.h"

#include <string>

namespace NotificationSystem::Scripts
{

/// The notification module's stored values over the engine's preferences. Dates are kept as
/// "year.month.day.hour.minute.second" in plain decimals (2024.3.7.9.5.0), so only whole seconds survive.
class CustomPreferences
{
  public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    /// 1 or 0.
    static void SetBool(const std::string& key, bool value);
    /// Any non-zero int is true.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetDateTime(const std::string& key, engine::LocalDateTime value);
    /// The stored date, or defaultValue through the same text form; a stored text that does not hold
    /// six dot-separated numbers of a real date gives the default too, with an error line.
    static engine::LocalDateTime GetDateTime(const std::string& key, engine::LocalDateTime defaultValue);

    /// The text form of a date.
    static std::string DateText(engine::LocalDateTime value);
    /// The date of a text form; nothing when it is not one.
    static std::optional<engine::LocalDateTime> ParseDateText(const std::string& text);
};

} // namespace NotificationSystem::Scripts
