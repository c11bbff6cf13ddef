#pragma once

#include <memory>

namespace engine
{

class IAmplitudeSdk;
class IAppMetricaSdk;
class IAppsFlyerSdk;
class IFacebookSdk;
class IFirebaseAnalyticsSdk;
class IGameAnalyticsSdk;
class IRemoteConfigService;

/// The seam through which the game reaches the phone SDKs: each getter answers the installed
/// implementation, or the desktop stand-in made on first use. Tests install fakes and ResetModules puts
/// the stand-ins back. Main thread.
class ServiceSdks
{
  public:
    static IFacebookSdk& Facebook();
    static IAppsFlyerSdk& AppsFlyer();
    static IFirebaseAnalyticsSdk& FirebaseAnalytics();
    static IRemoteConfigService& RemoteConfig();
    static IAppMetricaSdk& AppMetrica();
    static IAmplitudeSdk& Amplitude();
    static IGameAnalyticsSdk& GameAnalytics();

    /// Installs an implementation (null: the desktop stand-in again, made on next use).
    static void Install(std::shared_ptr<IFacebookSdk> sdk);
    static void Install(std::shared_ptr<IAppsFlyerSdk> sdk);
    static void Install(std::shared_ptr<IFirebaseAnalyticsSdk> sdk);
    static void Install(std::shared_ptr<IRemoteConfigService> sdk);
    static void Install(std::shared_ptr<IAppMetricaSdk> sdk);
    static void Install(std::shared_ptr<IAmplitudeSdk> sdk);
    static void Install(std::shared_ptr<IGameAnalyticsSdk> sdk);

    /// Drops every installed implementation.
    static void ResetForTests();
};

} // namespace engine
