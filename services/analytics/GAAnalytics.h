#pragma once

#include "services/analytics/AbstractAnalytics.h"

namespace Velmar
{

/// Dormant client of the GameAnalytics bit: not registered in this game; when used it drives its SDK
/// (design, progression and resource events). It takes no consent subscriptions.
class GAAnalytics : public AbstractAnalytics
{
  public:
    std::string Name() const override { return "GAAnalytics"; }
    bool Ready() const override { return true; }
    /// Sets the SDK's build to the version name, starts it, then reports.
    void Initialize(std::function<void()> onComplete) override;
    /// A design event with the name and the optional value; data is not sent.
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override;
    void LogProgress(ProgressStatus status, const IProgress& progress, std::optional<int> score) override;
    void LogEarnCurrency(const std::string& currency, float amount, const std::string& itemType,
                         const std::string& itemId) override;
    void LogSpendCurrency(const std::string& currency, float amount, const std::string& itemType,
                          const std::string& itemId) override;
};

} // namespace Velmar
