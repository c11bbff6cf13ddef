#pragma once

#include "engine/sdk/SdkRecorder.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine
{

/// The social network's app-events SDK as the game calls it.
class IFacebookSdk
{
  public:
    virtual ~IFacebookSdk() = default;
    /// True once Init has completed.
    virtual bool IsInitialized() const = 0;
    /// Starts the SDK; onInitComplete runs on the main thread when it is up.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    /// Reports the app as activated (a session start).
    virtual void ActivateApp() = 0;
    /// One app event; valueToSum is optional, parameters null for none.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const SdkParameters* parameters) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
};

/// Desktop stand-in: records every call; Init completes after DesktopServices::m_facebookStartFrames.
class DesktopFacebookSdk : public IFacebookSdk, public SdkRecorder
{
  public:
    DesktopFacebookSdk() : SdkRecorder("Facebook") {}
    bool IsInitialized() const override { return *m_initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const SdkParameters* parameters) override;
    void SetAutoLogAppEventsEnabled(bool enabled) override;
    void SetAdvertiserIDCollectionEnabled(bool enabled) override;

  private:
    std::shared_ptr<std::atomic<bool>> m_initialized = std::make_shared<std::atomic<bool>>(false);
};

} // namespace engine
