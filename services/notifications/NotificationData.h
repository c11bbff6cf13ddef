#pragma once

#include "engine/content/Asset.h"
#include "engine/object/Ref.h"
#include "services/notifications/FireTimeData.h"

#include <string>
#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace NotificationSystem::Scripts
{

class NotificationCondition;

/// One notification the game may schedule: its texts, when it fires and the rules it must pass.
class NotificationData : public engine::Asset
{
  public:
    static constexpr const char* ReceivedDateKeyPrefix = "NS_Received_Date_";

    std::string m_title;
    std::string m_subTitle;
    Scripts::FireTimeData m_fireTimeData;
    std::vector<engine::Ref<NotificationCondition>> m_conditions;

    virtual std::string Title() const { return m_title; }
    virtual std::string SubTitle() const { return m_subTitle; }
    virtual const Scripts::FireTimeData& FireTimeData() const { return m_fireTimeData; }

    /// The fire time stored at the last scheduling; the fire time computed now when none is stored.
    engine::LocalDateTime ReceivedDate() const;
    void SetReceivedDate(engine::LocalDateTime value);
    /// True when every condition allows it (an empty list allows).
    bool IsCanSendNotification() const;
    /// Developer checks without callers: the computed fire time, and the conditions after storing it.
    void CheckDate() const;
    void TestNightMode();

    static void RegisterFields(engine::TypeBuilder<NotificationData>& t);
};

/// A notification without changes.
class DefaultNotificationData final : public NotificationData
{
};

/// Turns a text into the shown text; no implementation exists in this game.
class DefaultFormattingLogic : public engine::Asset
{
  public:
    virtual std::string GetFormattedText(const std::string& text) const = 0;
};

/// A notification whose texts pass through a formatting logic.
class FormattedNotificationData final : public NotificationData
{
  public:
    engine::Ref<DefaultFormattingLogic> m_formattingLogic;

    /// The formatted title; the title itself while no logic is set.
    std::string Title() const override;
    std::string SubTitle() const override;

    static void RegisterFields(engine::TypeBuilder<FormattedNotificationData>& t);
};

} // namespace NotificationSystem::Scripts
