/*
 * Translates analytics calls into GameAnalytics design, progression and resource events, each sent
 * straight to the SDK. No state is kept here, and Ready is true from construction on, so it does
 * not tell whether Initialize has run.
 */
#include "services/analytics/GAAnalytics.h"

#include "engine/platform/Application.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/ServiceSdks.h"

namespace Velmar
{

void GAAnalytics::Initialize(std::function<void()> onComplete)
{
    engine::IGameAnalyticsSdk& sdk = engine::ServiceSdks::GameAnalytics();
    // The build is set before the SDK starts, so that it is already in place when Initialize runs.
    sdk.SetBuildForAllPlatforms(engine::Application::Version());
    sdk.Initialize();
    if (onComplete)
        onComplete();
}

void GAAnalytics::LogEvent(const std::string& name, std::optional<float> value, EventData&)
{
    engine::ServiceSdks::GameAnalytics().NewDesignEvent(name, value);
}

void GAAnalytics::LogProgress(ProgressStatus status, const IProgress& progress, std::optional<int> score)
{
    using Sdk = engine::IGameAnalyticsSdk;
    // The status is mapped case by case, so the two enums need not share numbering. None leaves
    // Undefined in place, and the event is still sent with it.
    Sdk::ProgressionStatus sdkStatus = Sdk::ProgressionStatus::Undefined;
    switch (status)
    {
    case ProgressStatus::Start:
        sdkStatus = Sdk::ProgressionStatus::Start;
        break;
    case ProgressStatus::Fail:
        sdkStatus = Sdk::ProgressionStatus::Fail;
        break;
    case ProgressStatus::Complete:
        sdkStatus = Sdk::ProgressionStatus::Complete;
        break;
    case ProgressStatus::None:
        break;
    }
    engine::ServiceSdks::GameAnalytics().NewProgressionEvent(
        sdkStatus, progress.Progress01(), progress.Progress02(), progress.Progress03(), score);
}

void GAAnalytics::LogEarnCurrency(const std::string& currency, float amount, const std::string& itemType,
                                  const std::string& itemId)
{
    // The direction lies in the flow type, not in the sign of the amount: earning 50 sends Source
    // with 50, and LogSpendCurrency sends Sink with 50.
    engine::ServiceSdks::GameAnalytics().NewResourceEvent(engine::IGameAnalyticsSdk::ResourceFlow::Source,
                                                          currency, amount, itemType, itemId);
}

void GAAnalytics::LogSpendCurrency(const std::string& currency, float amount, const std::string& itemType,
                                   const std::string& itemId)
{
    engine::ServiceSdks::GameAnalytics().NewResourceEvent(engine::IGameAnalyticsSdk::ResourceFlow::Sink,
                                                          currency, amount, itemType, itemId);
}

} // namespace Velmar
