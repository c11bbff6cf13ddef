#pragma once

#include "services/analytics/AbstractAnalytics.h"

namespace Velmar
{

/// Dormant client without a bit of its own: not registered in this game and does nothing.
class KXAnalytics : public AbstractAnalytics
{
  public:
    std::string Name() const override { return "KXAnalytics"; }
    bool Ready() const override { return true; }
    /// Takes no consent subscriptions (its switch stays off) and reports at once.
    void Initialize(std::function<void()> onComplete) override;
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override;
    void LogEvent(const std::string& name, const std::string& label) override;
    void StartLevel(int level);
    void FinishLevel(int level);
    void FailLevel(int level);
};

} // namespace Velmar
