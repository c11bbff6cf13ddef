#pragma once

#include "engine/time/LocalDateTime.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace NotificationSystem::Scripts
{

/// Weekdays as the date library numbers them, and AnyDay.
enum class WeekDayType : int
{
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
    AnyDay = 7,
};

struct NotificationSystemConstants
{
    static constexpr int MAX_DAYS_IN_WEEK = 7;
};

/// A time of day as hours and minutes.
struct TimeData
{
    int hours = 0;
    int minutes = 0;

    static void RegisterFields(engine::TypeBuilder<TimeData>& t);
};

/// When a notification fires: m_hours and m_minutes from now (an offset, not a clock time), moved
/// forward to the next m_day unless it is AnyDay.
struct FireTimeData
{
    WeekDayType m_day = WeekDayType::AnyDay;
    int m_hours = 0;
    int m_minutes = 0;

    engine::LocalDateTime GetFireTime() const;
    engine::LocalDateTime FireTime() const { return GetFireTime(); }
    /// The same from a given moment.
    engine::LocalDateTime FireTimeFrom(engine::LocalDateTime now) const;

    static void RegisterFields(engine::TypeBuilder<FireTimeData>& t);
};

} // namespace NotificationSystem::Scripts
