/*
 * Works out when a notification fires by adding the hour and minute offset first and choosing the
 * weekday afterwards. GetFireTime reads the clock on each call, while FireTimeFrom depends only on
 * its argument and the fields.
 */
#include "services/notifications/FireTimeData.h"

#include "engine/content/TypeBuilder.h"

namespace NotificationSystem::Scripts
{

engine::LocalDateTime FireTimeData::GetFireTime() const
{
    return FireTimeFrom(engine::LocalDateTime::Now());
}

engine::LocalDateTime FireTimeData::FireTimeFrom(engine::LocalDateTime now) const
{
    engine::LocalDateTime t = now.AddHours(m_hours).AddMinutes(m_minutes);
    if (m_day != WeekDayType::AnyDay)
    {
        // Counts from the shifted time's weekday: Friday 23:00 plus 2 hours is Saturday (6), so
        // Monday (1) gives -5, then 2 days ahead. A matching weekday gives 0 and keeps the date.
        int days = static_cast<int>(m_day) - t.DayOfWeek();
        if (days < 0)
            days += NotificationSystemConstants::MAX_DAYS_IN_WEEK;
        t = t.AddDays(days);
    }
    return t;
}

void TimeData::RegisterFields(engine::TypeBuilder<TimeData>& t)
{
    t.Field("hours", &TimeData::hours);
    t.Field("minutes", &TimeData::minutes);
}

void FireTimeData::RegisterFields(engine::TypeBuilder<FireTimeData>& t)
{
    t.Field("m_day", &FireTimeData::m_day);
    t.Field("m_hours", &FireTimeData::m_hours);
    t.Field("m_minutes", &FireTimeData::m_minutes);
}

} // namespace NotificationSystem::Scripts
