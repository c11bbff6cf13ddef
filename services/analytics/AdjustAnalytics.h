#pragma once

#include "services/analytics/AbstractAnalytics.h"

namespace Velmar
{

/// Dormant client of the Adjust bit: not registered in this game and does nothing.
class AdjustAnalytics : public AbstractAnalytics
{
  public:
    std::string Name() const override { return "AdjustAnalytics"; }
    bool Ready() const override { return true; }
    /// Takes no consent subscriptions (its switch stays off) and reports at once.
    void Initialize(std::function<void()> onComplete) override;
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override;
    void OnApplicationResume() override {}

    /// The per-build app token.
    static std::string Token();
};

} // namespace Velmar
