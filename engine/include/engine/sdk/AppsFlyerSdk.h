#pragma once

#include "engine/sdk/SdkRecorder.h"

#include <string>

namespace engine
{

/// The install-attribution SDK as the game calls it.
class IAppsFlyerSdk
{
  public:
    virtual ~IAppsFlyerSdk() = default;
    virtual void SetDeveloperKey(const std::string& key) = 0;
    virtual void SetAppID(const std::string& appId) = 0;
    /// Starts the SDK; callbackObjectName names the receiver of its answers (none is needed here).
    virtual void InitSDK(const std::string& developerKey, const std::string& callbackObjectName) = 0;
    /// One in-app event with its parameters.
    virtual void SendEvent(const std::string& name, const SdkParameters& parameters) = 0;
    /// Stops (true) or resumes (false) all tracking.
    virtual void StopSDK(bool isSdkStopped) = 0;
    /// The SDK's device identifier of this installation.
    virtual std::string GetAppsFlyerId() = 0;
    /// A cross-promotion impression of the promoted app (its package id) in the campaign (the
    /// promoting game's product name), with optional parameters.
    virtual void RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                              const SdkParameters& parameters) = 0;
    /// A cross-promotion click: recorded, then the store page of the promoted app opens.
    virtual void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                       const SdkParameters& parameters) = 0;
};

/// Desktop stand-in: records every call (the developer key masked in the line) and answers with a
/// device identifier generated once and kept in the preferences under DeviceIdKey.
class DesktopAppsFlyerSdk : public IAppsFlyerSdk, public SdkRecorder
{
  public:
    static constexpr const char* DeviceIdKey = "DesktopAttributionDeviceId";

    DesktopAppsFlyerSdk() : SdkRecorder("AppsFlyer") {}
    void SetDeveloperKey(const std::string& key) override;
    void SetAppID(const std::string& appId) override;
    void InitSDK(const std::string& developerKey, const std::string& callbackObjectName) override;
    void SendEvent(const std::string& name, const SdkParameters& parameters) override;
    void StopSDK(bool isSdkStopped) override;
    std::string GetAppsFlyerId() override;
    void RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                      const SdkParameters& parameters) override;
    /// Records the click and opens StorePagePattern with the URL-encoded app id through
    /// Application::OpenURL.
    void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                               const SdkParameters& parameters) override;

    /// The store page of an app; "{0}" stands for its URL-encoded package id.
    static constexpr const char* StorePagePattern = "https://play.google.com/store/apps/details?id={0}";
    /// The store page of a package id.
    static std::string StorePage(const std::string& appId);
};

} // namespace engine
