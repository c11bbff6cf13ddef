#pragma once

#include "engine/sdk/SdkRecorder.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{

/// The remote-configuration service's analytics part as the game calls it.
class IFirebaseAnalyticsSdk
{
  public:
    /// One event parameter: a number or a text.
    struct Parameter
    {
        std::string name;
        std::optional<double> number;
        std::string text;
    };
    /// The name of the SDK's standard value parameter.
    static constexpr const char* ParameterValue = "value";

    virtual ~IFirebaseAnalyticsSdk() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
};

/// Desktop stand-in: records every call.
class DesktopFirebaseAnalyticsSdk : public IFirebaseAnalyticsSdk, public SdkRecorder
{
  public:
    DesktopFirebaseAnalyticsSdk() : SdkRecorder("FirebaseAnalytics") {}
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
};

} // namespace engine
