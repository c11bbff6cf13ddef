#pragma once

#include <cstdint>
#include <optional>

namespace engine
{

/// A local date and time of the proleptic Gregorian calendar, held as local ticks (100 ns since
/// 1970-01-01 00:00 local, as WallClock::LocalTicks gives). Plain calendar arithmetic: a local time
/// knows no zone, so adding hours across a daylight-saving change adds exactly that many hours.
class LocalDateTime
{
  public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    LocalDateTime() = default;
    explicit LocalDateTime(int64_t localTicks) : m_ticks(localTicks) {}

    /// The local date and time now (WallClock::LocalTicks).
    static LocalDateTime Now();
    /// A date from its six parts; nothing when a part is out of range (month 1-12, a day of that
    /// month, hour 0-23, minute and second 0-59, year 1-9999).
    static std::optional<LocalDateTime> FromParts(int year, int month, int day, int hour, int minute,
                                                  int second);

    int64_t Ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    /// Sunday 0 ... Saturday 6.
    int DayOfWeek() const;
    /// Ticks since the day's midnight.
    int64_t TimeOfDay() const;
    /// Midnight of the same day.
    LocalDateTime Date() const { return LocalDateTime(m_ticks - TimeOfDay()); }

    LocalDateTime AddDays(double days) const { return AddTicks(static_cast<int64_t>(days * TicksPerDay)); }
    LocalDateTime AddHours(double hours) const
    {
        return AddTicks(static_cast<int64_t>(hours * TicksPerHour));
    }
    LocalDateTime AddMinutes(double minutes) const
    {
        return AddTicks(static_cast<int64_t>(minutes * TicksPerMinute));
    }
    LocalDateTime AddSeconds(double seconds) const
    {
        return AddTicks(static_cast<int64_t>(seconds * TicksPerSecond));
    }
    LocalDateTime AddTicks(int64_t ticks) const { return LocalDateTime(m_ticks + ticks); }

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

  private:
    struct Civil
    {
        int year;
        int month;
        int day;
    };
    Civil ToCivil() const;
    int64_t DayNumber() const;

    int64_t m_ticks = 0;
};

} // namespace engine
