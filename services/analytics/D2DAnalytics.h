#pragma once

#include "services/analytics/AbstractAnalytics.h"

namespace Velmar
{

/// Dormant client of the DevToDev bit: not registered in this game and does nothing.
class D2DAnalytics : public AbstractAnalytics
{
  public:
    std::string Name() const override { return "D2DAnalytics"; }
    bool Ready() const override { return true; }
    /// Takes no consent subscriptions (its switch stays off) and reports at once.
    void Initialize(std::function<void()> onComplete) override;
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override;
    void LogEvent(const std::string& name, const std::string& label) override;
    void StartLevel(int level);
    void FinishLevel(int level);
    void FailLevel(int level);

    /// The per-build application id and secret.
    static std::string AppId();
    static std::string AppSecret();
    static constexpr bool DebugMode = true;
};

} // namespace Velmar
