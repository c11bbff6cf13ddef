#pragma once

#include "engine/sdk/SdkRecorder.h"

#include <string>

namespace engine
{

/// The app-statistics SDK as the game calls it.
class IAppMetricaSdk
{
  public:
    virtual ~IAppMetricaSdk() = default;
    /// Activates the SDK with its configured instance.
    virtual void Activate() = 0;
    virtual void ReportEvent(const std::string& name) = 0;
    virtual void ReportEvent(const std::string& name, const SdkParameters& parameters) = 0;
    virtual void SetStatisticsSending(bool enabled) = 0;
};

/// Desktop stand-in: records every call.
class DesktopAppMetricaSdk : public IAppMetricaSdk, public SdkRecorder
{
  public:
    DesktopAppMetricaSdk() : SdkRecorder("AppMetrica") {}
    void Activate() override;
    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const SdkParameters& parameters) override;
    void SetStatisticsSending(bool enabled) override;
};

} // namespace engine
