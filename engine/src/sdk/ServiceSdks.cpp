/*
 * Gives access to one object per service SDK. Each accessor creates the desktop class on first use
 * unless Install has already put another implementation in the slot. All slots live in a single
 * static struct, so ResetForTests can empty them together.
 */
#include "engine/sdk/ServiceSdks.h"

#include "engine/sdk/AmplitudeSdk.h"
#include "engine/sdk/AppMetricaSdk.h"
#include "engine/sdk/AppsFlyerSdk.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/FirebaseAnalyticsSdk.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/RemoteConfigService.h"

namespace engine
{
namespace
{
struct Installed
{
    std::shared_ptr<IFacebookSdk> facebook;
    std::shared_ptr<IAppsFlyerSdk> appsFlyer;
    std::shared_ptr<IFirebaseAnalyticsSdk> firebaseAnalytics;
    std::shared_ptr<IRemoteConfigService> remoteConfig;
    std::shared_ptr<IAppMetricaSdk> appMetrica;
    std::shared_ptr<IAmplitudeSdk> amplitude;
    std::shared_ptr<IGameAnalyticsSdk> gameAnalytics;
};

// A static inside the function is built on the first call, so it is ready even if another file's
// static initialiser asks for an SDK.
Installed& S()
{
    static Installed installed;
    return installed;
}

// Desktop is named by the caller while Interface is deduced from the slot. The reference stays
// valid only as long as something owns the object, so do not keep it across Install or
// ResetForTests.
template <typename Desktop, typename Interface> Interface& OrDesktop(std::shared_ptr<Interface>& slot)
{
    if (!slot)
        slot = std::make_shared<Desktop>();
    return *slot;
}
} // namespace

IFacebookSdk& ServiceSdks::Facebook()
{
    return OrDesktop<DesktopFacebookSdk>(S().facebook);
}

IAppsFlyerSdk& ServiceSdks::AppsFlyer()
{
    return OrDesktop<DesktopAppsFlyerSdk>(S().appsFlyer);
}

IFirebaseAnalyticsSdk& ServiceSdks::FirebaseAnalytics()
{
    return OrDesktop<DesktopFirebaseAnalyticsSdk>(S().firebaseAnalytics);
}

IRemoteConfigService& ServiceSdks::RemoteConfig()
{
    return OrDesktop<DesktopRemoteConfigService>(S().remoteConfig);
}

IAppMetricaSdk& ServiceSdks::AppMetrica()
{
    return OrDesktop<DesktopAppMetricaSdk>(S().appMetrica);
}

IAmplitudeSdk& ServiceSdks::Amplitude()
{
    return OrDesktop<DesktopAmplitudeSdk>(S().amplitude);
}

IGameAnalyticsSdk& ServiceSdks::GameAnalytics()
{
    return OrDesktop<DesktopGameAnalyticsSdk>(S().gameAnalytics);
}

// Takes effect from the next Facebook() call. Passing null empties the slot, and that call then
// creates the desktop class again; the other overloads work the same way.
void ServiceSdks::Install(std::shared_ptr<IFacebookSdk> sdk)
{
    S().facebook = std::move(sdk);
}

void ServiceSdks::Install(std::shared_ptr<IAppsFlyerSdk> sdk)
{
    S().appsFlyer = std::move(sdk);
}

void ServiceSdks::Install(std::shared_ptr<IFirebaseAnalyticsSdk> sdk)
{
    S().firebaseAnalytics = std::move(sdk);
}

void ServiceSdks::Install(std::shared_ptr<IRemoteConfigService> sdk)
{
    S().remoteConfig = std::move(sdk);
}

void ServiceSdks::Install(std::shared_ptr<IAppMetricaSdk> sdk)
{
    S().appMetrica = std::move(sdk);
}

void ServiceSdks::Install(std::shared_ptr<IAmplitudeSdk> sdk)
{
    S().amplitude = std::move(sdk);
}

void ServiceSdks::Install(std::shared_ptr<IGameAnalyticsSdk> sdk)
{
    S().gameAnalytics = std::move(sdk);
}

void ServiceSdks::ResetForTests()
{
    // Drops every slot's object, so the next access starts with a new desktop object and an empty
    // slot's state is never carried between tests.
    S() = Installed{};
}

} // namespace engine
