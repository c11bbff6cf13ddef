#pragma once

#include "services/analytics/AbstractAnalytics.h"

namespace Velmar
{

/// Dormant client of the Tenjin bit: not registered in this game and does nothing.
class TenjinAnalytics : public AbstractAnalytics
{
  public:
    std::string Name() const override { return "TenjinAnalytics"; }
    bool Ready() const override { return true; }
    /// Takes no consent subscriptions (its switch stays off) and reports at once.
    void Initialize(std::function<void()> onComplete) override;
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override;
    void OnApplicationResume() override {}

    /// The per-build API key.
    static std::string TenjinApiKey();
};

} // namespace Velmar
