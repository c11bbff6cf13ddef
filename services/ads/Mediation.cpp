#include "services/ads/Mediation.h"

#include "core/config/GlobalConfig.h"
#include "core/events/EventDispatcher.h"
#include "core/locator/Globals.h"
#include "core/native/Utils.h"
#include "core/state/GameData.h"
#include "crafting/model/ModelController.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Time.h"
#include "services/ads/DesktopMediation.h"
#include "services/analytics/Analytics.h"

#include <array>
#include <optional>

namespace
{
using Type = Mediation::VideoHandler::Type;

/// One rewarded request: its placement, its answers and the scene load that asked for it.
struct Handler
{
    Type type = Type::None;
    std::function<void()> onComplete;
    std::function<void()> onNotComplete;
    int sceneHandle = -1;
};

struct State
{
    Mediation::ClientFactory factory;
    std::optional<Handler> currentHandler;
    bool rewardedVideoAdClosed = false;
    bool rewardedVideoAdRewarded = false;
    float lastTime = 0;
    std::unique_ptr<AbstractMediation> mediation;
    bool initialized = false;
    bool sdkInitialized = false;
    float timeOut = 0;
    std::string lastInterstitialPlacement;
    AdEvent<Mediation::AdType> adShown;
    AdEvent<Mediation::AdType> adDismissed;
};

State& S()
{
    static State state = []
    {
        State s;
        s.factory = [] { return std::make_unique<DesktopMediation>(); };
        return s;
    }();
    return state;
}

constexpr std::array<std::pair<const char*, Type>, 11> TypeMembers = {{
    {"None", Type::None},
    {"result_screen_x2_money", Type::result_screen_x2_money},
    {"result_screen_x4_money", Type::result_screen_x4_money},
    {"gift", Type::gift},
    {"get_stencil", Type::get_stencil},
    {"get_color", Type::get_color},
    {"get_hammer", Type::get_hammer},
    {"get_texture", Type::get_texture},
    {"chest_plus1cell", Type::chest_plus1cell},
    {"unlock_hammer", Type::unlock_hammer},
    {"bonus_level", Type::bonus_level},
}};

int ActiveSceneHandle()
{
    const engine::Scene* scene = engine::SceneManager::ActiveScene();
    return scene ? scene->Handle() : -1;
}

// The screens that ask for videos live in the scene; once it is unloaded nobody is left to pay.
bool AskerIsGone(const Handler& handler)
{
    for (const engine::Scene* scene : engine::SceneManager::LoadedScenes())
        if (scene->Handle() == handler.sceneHandle)
            return false;
    engine::Console::LogWarning(
        engine::Format("Rewarded answer for {0} dropped: the scene that asked for it is gone",
                       Mediation::VideoHandler::TypeName(handler.type)));
    return true;
}

void Answer(const Handler& handler, const std::function<void()>& callback)
{
    if (callback && !AskerIsGone(handler))
        callback();
}

constexpr bool SupportInterstitial = true;
constexpr bool SupportBanner = false;
} // namespace

void Mediation::Initialize()
{
    State& s = S();
    if (s.initialized)
    {
        engine::Console::Log("Mediation is already initialized");
        return;
    }
    s.mediation = s.factory ? s.factory() : nullptr;
    s.initialized = true;
    if (s.mediation)
        s.mediation->Initialize(&Mediation::OnSdkInitializedEvent, SupportInterstitial, SupportBanner);
    const GlobalConfig* config = GlobalConfig::Instance();
    if (const AdsConfig* ads = config ? config->adsConfig.Get() : nullptr)
        s.timeOut = ads->InterTimeoutAfterInter();
    else
        engine::Console::LogError("Mediation: no ads configuration; the interstitial time-out stays 0");
}

float Mediation::TimeOut()
{
    return S().timeOut;
}

void Mediation::OnApplicationPause(bool pause)
{
    if (AbstractMediation* client = S().mediation.get())
        client->OnApplicationPause(pause);
}

bool Mediation::SdkInitialized()
{
    return S().sdkInitialized;
}

AbstractMediation* Mediation::Client()
{
    return S().mediation.get();
}

void Mediation::OnSdkInitializedEvent()
{
    EventDispatcher::Instance().Dispatch(Velmar::EventType::MopubInitialized, std::any());
    S().sdkInitialized = true;
}

AdEvent<Mediation::AdType>& Mediation::OnAdShown()
{
    return S().adShown;
}

AdEvent<Mediation::AdType>& Mediation::OnAdDismissed()
{
    return S().adDismissed;
}

std::span<const std::pair<const char*, Type>> Mediation::VideoHandler::Members()
{
    return TypeMembers;
}

std::string Mediation::VideoHandler::TypeName(Type type)
{
    for (const auto& [name, value] : TypeMembers)
        if (value == type)
            return name;
    return std::to_string(static_cast<int>(type));
}

namespace
{
const AdsConfig* Ads()
{
    const GlobalConfig* config = GlobalConfig::Instance();
    return config ? config->adsConfig.Get() : nullptr;
}

// The first interstitials wait for the configured level, and on that level for the configured step.
bool LevelAllowsInterstitial(const AdsConfig& ads)
{
    const int level = GameData::LeveIndex()->Value();
    if (level > ads.ShowInterStartLevel())
        return true;
    if (level < ads.ShowInterStartLevel())
        return false;
    const Globals* globals = Globals::instance.Get();
    const ModelController* controller = globals ? globals->modelController.Get() : nullptr;
    return controller && static_cast<int>(controller->Step()) >= ads.ShowFirstInterAfterState();
}
} // namespace

void Mediation::ShowInterstitialWithAnalyticsAfterTimer(const std::string& placement)
{
    State& s = S();
    const AdsConfig* ads = Ads();
    AbstractMediation* client = s.mediation.get();
    if (!ads || !client || !LevelAllowsInterstitial(*ads) || !client->IsInterstitialAvaliable())
        return;
    if (engine::Time::RealtimeSinceStartup() - s.lastTime < s.timeOut)
        return;
    if (!SupportInterstitial || !ShouldShowAds())
        return;
    s.lastInterstitialPlacement = placement;
    s.timeOut = ads->InterTimeoutAfterInter();
    s.lastTime = engine::Time::RealtimeSinceStartup();
    s.adShown.Raise(AdType::Interstitial);
    client->ShowInterstitial(placement);
}

const std::string& Mediation::LastInterstitialPlacement()
{
    return S().lastInterstitialPlacement;
}

bool Mediation::IsRewardedAvailable()
{
    const AbstractMediation* client = S().mediation.get();
    return client && client->IsRewardedAvailable();
}

Type Mediation::CurrentRewardedType()
{
    const State& s = S();
    return s.currentHandler ? s.currentHandler->type : Type::None;
}

void Mediation::ShowRewardedVideoWithAnalytics(Type type, std::function<void()> onComplete,
                                               std::function<void()> onNotComplete)
{
    State& s = S();
    if (!IsRewardedAvailable())
    {
        Analytics::OnVideoError(type, "Video Not Available!");
        const GlobalConfig* config = GlobalConfig::Instance();
        Utils::ShowSystemAlert(config ? config->noAdsTitle() : std::string(),
                               config ? config->noAdsMessage() : std::string(), "OK", std::string(),
                               std::string(), nullptr);
        return;
    }
    engine::Console::Log(
        engine::Format("Mediation.ShowRewardedVideo: type={0}", VideoHandler::TypeName(type)));
    if (s.currentHandler)
    {
        engine::Console::LogError(
            engine::Format("Another rewarded seems to be in progress: {0}", VideoHandler::TypeName(type)));
        const Handler old = std::move(*s.currentHandler);
        s.currentHandler.reset();
        Answer(old, old.onNotComplete);
    }
    s.currentHandler = Handler{type, std::move(onComplete), std::move(onNotComplete), ActiveSceneHandle()};
    s.mediation->ShowRewarded();
    Analytics::OnVideoShown(type);
}

void Mediation::OnRewaredVideoDisplayed()
{
    State& s = S();
    s.rewardedVideoAdClosed = false;
    s.rewardedVideoAdRewarded = false;
}

namespace
{
void Payout()
{
    State& s = S();
    if (!s.currentHandler)
        return;
    const Handler handler = std::move(*s.currentHandler);
    s.currentHandler.reset();
    // A watched video renews the pacing clock, so an interstitial does not follow it at once.
    const GlobalConfig* config = GlobalConfig::Instance();
    if (const AdsConfig* ads = config ? config->adsConfig.Get() : nullptr)
        s.timeOut = ads->InterTimeoutAfterRV();
    s.lastTime = engine::Time::RealtimeSinceStartup();
    Answer(handler, handler.onComplete);
}
} // namespace

void Mediation::OnRewaredVideoReceivedReward()
{
    State& s = S();
    s.rewardedVideoAdRewarded = true;
    if (s.rewardedVideoAdClosed)
        Payout();
}

void Mediation::OnRewaredVideoDismissed()
{
    State& s = S();
    s.rewardedVideoAdClosed = true;
    if (s.rewardedVideoAdRewarded)
        Payout();
}

void Mediation::OnRewaredVideoDisplayFailed(const std::string& error)
{
    State& s = S();
    engine::Console::LogError(engine::Format("OnRewaredVideoDisplayFailed: unit={0}, error={1}", "", error));
    const Type type = CurrentRewardedType();
    if (s.currentHandler)
    {
        const Handler handler = std::move(*s.currentHandler);
        s.currentHandler.reset();
        Answer(handler, handler.onNotComplete);
    }
    Analytics::OnVideoError(type, error);
}

void Mediation::ResetForTests(ClientFactory factory)
{
    State& s = S();
    s = State{};
    s.factory = std::move(factory);
}
