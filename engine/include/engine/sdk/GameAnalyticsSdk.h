/*
 * Declares the calls the game makes to an analytics SDK as an abstract interface, plus a desktop
 * implementation that also derives from SdkRecorder. Callers see only the interface, so
 * ServiceSdks can swap implementations, while the recorder base keeps the calls for reading back
 * through Calls().
 */
#pragma once

#include "engine/sdk/SdkRecorder.h"

#include <optional>
#include <string>

namespace engine
{

/// The game-analytics SDK as its (unregistered) client calls it.
class IGameAnalyticsSdk
{
  public:
    // Undefined comes first, so a value-initialized status is Undefined rather than a real Start.
    enum class ProgressionStatus
    {
        Undefined,
        Start,
        Complete,
        Fail
    };
    // No neutral member here: a value-initialized flow is Source, so callers must choose the
    // direction explicitly.
    enum class ResourceFlow
    {
        Source,
        Sink
    };

    virtual ~IGameAnalyticsSdk() = default;
    /// Sets every entry of the SDK settings' build list.
    virtual void SetBuildForAllPlatforms(const std::string& build) = 0;
    virtual void Initialize() = 0;
    // An empty value means the event carries none, which differs from passing 0.
    virtual void NewDesignEvent(const std::string& name, std::optional<float> value) = 0;
    /// progression02 and progression03 empty for none.
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02, const std::string& progression03,
                                     std::optional<int> score) = 0;
    virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
};

/// Desktop stand-in: records every call.
class DesktopGameAnalyticsSdk : public IGameAnalyticsSdk, public SdkRecorder
{
  public:
    // SdkRecorder has no default constructor; this name becomes the line prefix, as in "[sdk]
    // GameAnalytics.<call>".
    DesktopGameAnalyticsSdk() : SdkRecorder("GameAnalytics") {}
    void SetBuildForAllPlatforms(const std::string& build) override;
    void Initialize() override;
    void NewDesignEvent(const std::string& name, std::optional<float> value) override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, const std::string& progression03,
                             std::optional<int> score) override;
    void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId) override;
};

} // namespace engine
