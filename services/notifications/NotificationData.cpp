/*
 * Decides whether a notification may go out and remembers when it was last due. The fire time
 * comes from the notification's own data, the remembered one from the preferences, and conditions
 * receive the whole notification so that they can compare the two. The formatted variant changes
 * only the texts.
 */
#include "services/notifications/NotificationData.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "services/notifications/CustomPreferences.h"
#include "services/notifications/NotificationCondition.h"

namespace NotificationSystem::Scripts
{

engine::LocalDateTime NotificationData::ReceivedDate() const
{
    // The key ends in the asset's name, so two notifications with the same name share one stored
    // date. The fallback time is computed on each call, even when a stored date exists.
    return CustomPreferences::GetDateTime(ReceivedDateKeyPrefix + Name(), m_fireTimeData.GetFireTime());
}

void NotificationData::SetReceivedDate(engine::LocalDateTime value)
{
    CustomPreferences::SetDateTime(ReceivedDateKeyPrefix + Name(), value);
}

bool NotificationData::IsCanSendNotification() const
{
    // The first refusal ends the loop; an unset reference is skipped and so counts as allowing.
    for (const engine::Ref<NotificationCondition>& c : m_conditions)
        if (const NotificationCondition* condition = c.Get();
            condition && !condition->IsCanSendNotification(*this))
            return false;
    return true;
}

void NotificationData::CheckDate() const
{
    engine::Console::LogError(CustomPreferences::DateText(FireTimeData().GetFireTime()));
}

void NotificationData::TestNightMode()
{
    // Stored before the check, so a condition that reads ReceivedDate sees the time just computed.
    SetReceivedDate(FireTimeData().GetFireTime());
    engine::Console::LogError(IsCanSendNotification() ? "True" : "False");
}

void NotificationData::RegisterFields(engine::TypeBuilder<NotificationData>& t)
{
    t.Field("m_title", &NotificationData::m_title);
    t.Field("m_subTitle", &NotificationData::m_subTitle);
    t.Field("m_fireTimeData", &NotificationData::m_fireTimeData);
    t.Field("m_conditions", &NotificationData::m_conditions);
    t.Method("CheckDate", &NotificationData::CheckDate);
    t.Method("TestNightMode", &NotificationData::TestNightMode);
}

std::string FormattedNotificationData::Title() const
{
    const DefaultFormattingLogic* logic = m_formattingLogic.Get();
    return logic ? logic->GetFormattedText(m_title) : m_title;
}

std::string FormattedNotificationData::SubTitle() const
{
    const DefaultFormattingLogic* logic = m_formattingLogic.Get();
    return logic ? logic->GetFormattedText(m_subTitle) : m_subTitle;
}

void FormattedNotificationData::RegisterFields(engine::TypeBuilder<FormattedNotificationData>& t)
{
    t.Field("m_formattingLogic", &FormattedNotificationData::m_formattingLogic);
}

} // namespace NotificationSystem::Scripts
