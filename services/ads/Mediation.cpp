/*
 * Runs rewarded videos, interstitials and banners through one ad client, with all it remembers in
 * the State that S() makes on first use. Initialize creates the client, subscribes to its events
 * and starts it; the ready callback loads the first ads. A rewarded request waits in
 * currentHandler until its video is both closed and rewarded, fails to display, or gives way to a
 * newer request. Interstitials have two time gates, the configured time-out and the strategy, each
 * used by its own entry point. Failed loads are tried again after a growing delay.
 */
#include "services/ads/Mediation.h"

#include "core/config/GlobalConfig.h"
#include "core/events/EventDispatcher.h"
#include "core/locator/Globals.h"
#include "core/native/Utils.h"
#include "core/state/GameData.h"
#include "core/threading/Executor.h"
#include "core/utils/TimeUtils.h"
#include "crafting/model/ModelController.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "screens/stacked/AbstractPopupController.h"
#include "services/ads/AbstractMediation.h"
#include "services/ads/IronSourceAds.h"
#include "services/ads/MediationPopup.h"
#include "services/analytics/Analytics.h"
#include "services/keys/ServiceKeys.h"

#include <algorithm>
#include <array>

namespace
{
using Type = Mediation::VideoHandler::Type;

// These keys name the stored counts in the preferences; changing one would make its count start
// again from 0.
constexpr const char* WatchVideoKey = "watch_video_count";
constexpr const char* WatchInterstitialKey = "watch_interstitial_count";
// Both caps are in seconds. Retry waits grow 1, 2, 3 and so on, then stay at the cap.
constexpr int InterstitialRetryCap = 25;
constexpr int RewardedRetryCap = 15;

/// The current rewarded request and the scene that asked for it: the screens that pay live there, so
/// once it is unloaded nobody is left to answer.
struct Request
{
    Mediation::VideoHandler handler;
    int sceneHandle = -1;
};

// All the facade's memory in one value, so that ResetForTests can start afresh by assigning a new
// one. Its initial values read the clock, which is why it is made on first use and not during
// static initialization.
struct State
{
    Mediation::ClientFactory factory;
    std::unique_ptr<AbstractMediation> mediation;
    bool initialized = false;
    bool supportInterstitial = true;
    bool supportBanner = false;
    bool sdkInitialized = false;
    AdEvent<Mediation::AdType> adShown;
    AdEvent<Mediation::AdType> adDismissed;
    std::optional<int> watchVideoCount;
    std::optional<int> watchInterstitialCount;
    // Together with lastTime this forms the interstitial timer: a timed interstitial is refused
    // until timeOut seconds have passed since lastTime. Which configured value it holds depends on
    // the kind of the last ad.
    float timeOut = 0;
    float lastTime = engine::Time::RealtimeSinceStartup();
    std::string lastInterPlacement;
    bool bannerCreated = false;
    std::optional<Request> currentHandler;
    // A video pays when this flag and the next are both set. They are cleared when a video is
    // displayed, not when it pays.
    bool rewardedVideoAdClosed = false;
    bool rewardedVideoAdRewarded = false;
    std::function<void()> interstitialDismissHandler;
    engine::RoutineHandle requestInterstitialRoutine;
    engine::RoutineHandle requestRewardedVideoRoutine;
    int delayRequestInterstitialDuration = 0;
    int delayRequestRewardedDuration = 0;
    std::unique_ptr<Mediation::IInterstitialStrategy> strategy =
        std::make_unique<Mediation::InterstitialStrategyInterval>();
    // Made at start-up and never used, as the facade pays through its own two flags.
    Mediation::RewardReceiver rewardReceiver{nullptr};
};

// Gives the one State of the process. Later calls return the same object, so pointers to its
// members, such as the one a retry keeps, stay valid even after ResetForTests.
State& S()
{
    static State state = []
    {
        State s;
        s.factory = []
        {
            // The per-build key, never a built-in one.
            IronSourceAds::SetAppKey(ServiceKeys::Get().adsAppKey);
            return std::make_unique<IronSourceAds>();
        };
        return s;
    }();
    return state;
}

// The size is written by hand and has to match the list: a larger one would leave entries at the
// end with a null name.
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

void Info(const std::string& operation, const std::string& message)
{
    engine::Console::Log(engine::Format("<color=green>Mediation.{0}</color>: {1}", operation, message));
}

void Error(const std::string& operation, const std::string& message)
{
    engine::Console::LogError(engine::Format("Mediation.{0}: {1}", operation, message));
}

void Bus(Velmar::EventType type)
{
    EventDispatcher::Instance().Dispatch(type, std::any());
}

float Now()
{
    return engine::Time::RealtimeSinceStartup();
}

// Null when the global configuration or its ads part is missing, so callers have to test the
// result.
const AdsConfig* Ads()
{
    const GlobalConfig* config = GlobalConfig::Instance();
    return config ? config->adsConfig.Get() : nullptr;
}

int ActiveSceneHandle()
{
    const engine::Scene* scene = engine::SceneManager::ActiveScene();
    return scene ? scene->Handle() : -1;
}

// Compares scene handles instead of keeping a scene pointer, which could dangle after an unload.
// It logs the dropped answer itself, so call it just when an answer is due.
bool AskerIsGone(const Request& request)
{
    for (const engine::Scene* scene : engine::SceneManager::LoadedScenes())
        if (scene->Handle() == request.sceneHandle)
            return false;
    engine::Console::LogWarning(
        engine::Format("Rewarded answer for {0} dropped: the scene that asked for it is gone",
                       Mediation::VideoHandler::TypeName(request.handler.type)));
    return true;
}

// The callback is tested first, so a request without one causes no warning about a missing scene.
void Answer(const Request& request, const std::function<void()>& callback)
{
    if (callback && !AskerIsGone(request))
        callback();
}

// Gives None once the request has been taken out of the state, so code that reports the type has
// to read it before that.
Type CurrentType()
{
    const State& s = S();
    return s.currentHandler ? s.currentHandler->handler.type : Type::None;
}

void NoAdsAlert()
{
    const GlobalConfig* config = GlobalConfig::Instance();
    Utils::ShowSystemAlert(config ? config->noAdsTitle() : std::string(),
                           config ? config->noAdsMessage() : std::string(), "OK", std::string(),
                           std::string(), nullptr);
}

// Pays the request in progress. It is reached from the reward or the closing, whichever comes
// second.
void Payout()
{
    State& s = S();
    // Reported while the request is still held, as CurrentType would give None after the move. The
    // count already includes this video.
    Analytics::OnVideoCompleted(CurrentType(), Mediation::WatchVideoCount());
    if (s.currentHandler)
    {
        const Request request = std::move(*s.currentHandler);
        s.currentHandler.reset();
        Answer(request, request.handler.onComplete);
    }
    s.currentHandler.reset();
}

// A handle alone is not enough: a routine that has ended or been stopped can leave its handle set,
// so the scheduler is asked too.
bool RetryPending(engine::RoutineHandle handle)
{
    return handle && engine::Routines::IsRunning(handle);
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
    // On the start level itself, a missing Globals or model controller means no interstitial,
    // because the step cannot be read.
    return controller && static_cast<int>(controller->Step()) >= ads.ShowFirstInterAfterState();
}
} // namespace

std::string Mediation::Reward::ToString() const
{
    return engine::Format("Reward({0}, {1})", label, amount);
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
    // A value outside the table comes out as its number, so an unlisted 99 gives "99".
    return std::to_string(static_cast<int>(type));
}

// The mark starts in the future. Made at second 1000, the strategy first agrees once the clock is
// past 1000 + FirstDelaySeconds + Interval.
Mediation::InterstitialStrategyInterval::InterstitialStrategyInterval()
    : m_mark(TimeUtils::CurrentSeconds() + FirstDelaySeconds)
{
}

bool Mediation::InterstitialStrategyInterval::ShouldShowInterstitial(const IInterstitialEventData*)
{
    // The comparison is strict: exactly Interval seconds after the mark the answer is still no.
    return Interval < TimeUtils::CurrentSeconds() - m_mark;
}

void Mediation::InterstitialStrategyInterval::OnInterstitialShown()
{
    m_mark = TimeUtils::CurrentSeconds();
}

void Mediation::InterstitialStrategyInterval::OnRewardedBonus()
{
    // A granted reward restarts the interval just as an interstitial does, so the two do not
    // follow closely on each other.
    m_mark = TimeUtils::CurrentSeconds();
}

void Mediation::RewardReceiver::OnRewarded()
{
    m_rewarded = true;
    PayIfDone();
}

void Mediation::RewardReceiver::OnDismissed()
{
    m_dismissed = true;
    PayIfDone();
}

// The two signals may come in either order; the first finds the pair incomplete and returns, the
// second pays.
void Mediation::RewardReceiver::PayIfDone()
{
    if (!m_rewarded || !m_dismissed)
        return;
    Reset();
    if (m_onReward)
        m_onReward();
}

// ---- Set-up and state ----

void Mediation::Initialize()
{
    State& s = S();
    if (s.initialized)
    {
        Info("Initialize", "Mediation is already initialized");
        return;
    }
    s.mediation = s.factory ? s.factory() : nullptr;
    // Set even when the factory gives no client. The facade then stays without ads, and a second
    // call does not try again.
    s.initialized = true;
    if (AbstractMediation* client = s.mediation.get())
    {
        // The events are connected before the client starts, so one raised during its start-up is
        // not lost.
        client->OnInterstitialLoadedEvent().Add(&Mediation::OnInterstitialLoaded);
        client->OnInterstitialLoadFailedEvent().Add(&Mediation::OnInterstitialLoadFailed);
        client->OnInterstitialDisplayedEvent().Add(&Mediation::OnInterstitialDisplayed);
        client->OnInterstitialDisplayFailedEvent().Add(&Mediation::OnInterstitialDisplayFailed);
        client->OnInterstitialClickedEvent().Add(&Mediation::OnInterstitialClicked);
        client->OnInterstitialDismissedEvent().Add(&Mediation::OnInterstitialDismissed);
        client->OnInterstitialExpiredEvent().Add(&Mediation::OnInterstitialExpired);
        client->OnRewardedAdLoadedEvent().Add(&Mediation::OnRewaredVideoLoaded);
        client->OnRewardedAdLoadFailedEvent().Add(&Mediation::OnRewaredVideoFailedToLoad);
        client->OnRewardedAdDisplayedEvent().Add(&Mediation::OnRewaredVideoDisplayed);
        client->OnRewardedAdDisplayFailedEvent().Add(&Mediation::OnRewaredVideoDisplayFailed);
        client->OnRewardedAdClickedEvent().Add(&Mediation::OnRewaredVideoClicked);
        client->OnRewardedAdDismissedEvent().Add(&Mediation::OnRewaredVideoDismissed);
        client->OnRewardedAdReceivedRewardEvent().Add(&Mediation::OnRewaredVideoReceivedReward);
        client->OnRewardedAdExpiredEvent().Add(&Mediation::OnRewardedVideoExpired);
        client->Initialize(&Mediation::OnSdkInitializedEvent, s.supportInterstitial, s.supportBanner);
    }
    // Until a rewarded video pays, the timer uses the wait that follows an interstitial.
    if (const AdsConfig* ads = Ads())
        s.timeOut = ads->InterTimeoutAfterInter();
    else
        engine::Console::LogError("Mediation: no ads configuration; the interstitial time-out stays 0");
}

void Mediation::OnApplicationPause(bool pause)
{
    if (AbstractMediation* client = S().mediation.get())
        client->OnApplicationPause(pause);
}

bool Mediation::IsRewardedAvailable()
{
    const AbstractMediation* client = S().mediation.get();
    return client && client->IsRewardedAvailable();
}

bool Mediation::IsInterstitialAvaliable()
{
    const AbstractMediation* client = S().mediation.get();
    return client && client->IsInterstitialAvailable();
}

bool Mediation::ShouldShowInterstitial()
{
    return S().supportInterstitial && ShouldShowAds();
}

bool Mediation::ShouldShowBanner()
{
    return S().supportBanner && ShouldShowAds();
}

bool Mediation::SdkInitialized()
{
    return S().sdkInitialized;
}

AbstractMediation* Mediation::Client()
{
    return S().mediation.get();
}

float Mediation::TimeOut()
{
    return S().timeOut;
}

const std::string& Mediation::LastInterPlacement()
{
    return S().lastInterPlacement;
}

bool Mediation::GdprApplicable()
{
    const AbstractMediation* client = S().mediation.get();
    // An answer the client does not know yet counts as not applicable.
    return client && client->IsGdprApplicable().value_or(false);
}

int Mediation::WatchVideoCount()
{
    State& s = S();
    // Read from the preferences once and then kept; SetWatchVideoCount updates both, so the two
    // stay equal.
    if (!s.watchVideoCount)
        s.watchVideoCount = engine::Preferences::GetInt(WatchVideoKey, 0);
    return *s.watchVideoCount;
}

void Mediation::SetWatchVideoCount(int count)
{
    S().watchVideoCount = count;
    engine::Preferences::SetInt(WatchVideoKey, count);
}

int Mediation::WatchInterstitialCount()
{
    State& s = S();
    if (!s.watchInterstitialCount)
        s.watchInterstitialCount = engine::Preferences::GetInt(WatchInterstitialKey, 0);
    return *s.watchInterstitialCount;
}

void Mediation::SetWatchInterstitialCount(int count)
{
    S().watchInterstitialCount = count;
    engine::Preferences::SetInt(WatchInterstitialKey, count);
}

AdEvent<Mediation::AdType>& Mediation::OnAdShown()
{
    return S().adShown;
}

AdEvent<Mediation::AdType>& Mediation::OnAdDismissed()
{
    return S().adDismissed;
}

void Mediation::OnSdkInitializedEvent()
{
    Info("OnSdkInitializedEvent", std::string());
    Bus(Velmar::EventType::MopubInitialized);
    S().sdkInitialized = true;
    LoadAllAds();
}

void Mediation::LoadAllAds()
{
    // Rewarded videos load without any condition, while interstitials and banners need their
    // support flag and ShouldShowAds.
    RequestRewardedVideo();
    if (ShouldShowInterstitial())
        RequestInterstitial();
    if (ShouldShowBanner())
        LoadBanner(BannerPosition::BottomCenter);
}

// ---- Rewarded videos ----

void Mediation::ShowRewardedVideoWithAnalytics(Type type, std::function<void()> onComplete,
                                               std::function<void()> onNotComplete)
{
    // This just reports the error. The call below tests again and shows the player the alert.
    if (!IsRewardedAvailable())
        Analytics::OnVideoError(type, "Video Not Available!");
    ShowRewardedVideoIfAvailable(type, std::move(onComplete), std::move(onNotComplete));
}

// Without a ready video the player gets the alert and neither callback is run.
void Mediation::ShowRewardedVideoIfAvailable(Type type, std::function<void()> onComplete,
                                             std::function<void()> onNotComplete)
{
    if (!IsRewardedAvailable())
    {
        NoAdsAlert();
        return;
    }
    // Wraps the caller's callback so that the timer changes when the reward is paid, not when the
    // video starts.
    auto payout = [onComplete = std::move(onComplete)]
    {
        State& s = S();
        if (const AdsConfig* ads = Ads())
            s.timeOut = ads->InterTimeoutAfterRV();
        // With a wait of 60 after a rewarded video and a payout at second 200, timed interstitials
        // are refused until second 260.
        s.lastTime = Now();
        if (onComplete)
            onComplete();
    };
    ShowRewardedVideo(type, std::move(payout), std::move(onNotComplete));
    Analytics::OnVideoShown(CurrentType());
}

bool Mediation::ShowRewardedVideo(Type type, std::function<void()> onComplete,
                                  std::function<void()> onNotComplete)
{
    return ShowRewardedVideo(VideoHandler(type, std::move(onComplete), std::move(onNotComplete)));
}

bool Mediation::ShowRewardedVideo(VideoHandler handler)
{
    State& s = S();
    Info("ShowRewardedVideo", engine::Format("type={0}", VideoHandler::TypeName(handler.type)));
    if (s.currentHandler)
    {
        Error("ShowRewardedVideo", engine::Format("Another rewarded seems to be in progress: {0}",
                                                  VideoHandler::TypeName(handler.type)));
        // Only one request can be in progress. The older one is taken out of the state and told it
        // did not complete before the new one takes its place.
        const Request old = std::move(*s.currentHandler);
        s.currentHandler.reset();
        Answer(old, old.handler.onNotComplete);
    }
    if (handler.type == Type::None)
        Error("ShowRewardedVideo", "Show rewarded with invalid type");
    // Stored before the show, because the client may raise its events from inside ShowRewarded and
    // their handlers read it. The active scene is noted now, as it may have changed by the time of
    // the answer.
    s.currentHandler = Request{std::move(handler), ActiveSceneHandle()};
    if (ShowRewardedVideo())
        return true;
    Error("ShowRewardedVideo", "No rewarded available");
    // Nothing was shown, so no later event would answer this request; it is answered here.
    if (s.currentHandler)
    {
        const Request request = std::move(*s.currentHandler);
        s.currentHandler.reset();
        Answer(request, request.handler.onNotComplete);
    }
    return false;
}

bool Mediation::ShowRewardedVideo()
{
    // False also when there is no client, which is what allows the use of the pointer below.
    if (!IsRewardedAvailable())
        return false;
    // Raised before the client is called, so listeners hear of the start before any ending the
    // client reports from within the call.
    S().adShown.Raise(AdType::Rewarded);
    S().mediation->ShowRewarded();
    return true;
}

void Mediation::RequestRewardedVideo()
{
    if (AbstractMediation* client = S().mediation.get())
        client->LoadRewarded();
}

Type Mediation::CurrentRewardedType()
{
    return CurrentType();
}

void Mediation::OnRewaredVideoDisplayed(const std::string& adUnit)
{
    State& s = S();
    // Clears what the previous video left behind; otherwise its old reward flag would make this
    // one pay on closing without a reward.
    s.rewardedVideoAdClosed = false;
    s.rewardedVideoAdRewarded = false;
    Info("OnRewaredVideoDisplayed", adUnit);
    Bus(Velmar::EventType::AdsAudioStart);
}

void Mediation::OnRewaredVideoReceivedReward(const std::string& adUnit, const Reward& reward)
{
    State& s = S();
    s.rewardedVideoAdRewarded = true;
    Info("OnRewaredVideoReceivedReward", engine::Format("{0}, {1}", adUnit, reward.ToString()));
    SetWatchVideoCount(WatchVideoCount() + 1);
    // The milestones count both kinds of ad. With 4 videos and 2 interstitials stored before, this
    // reward reports 5 + 2 = 7.
    Analytics::OnAdShown(WatchVideoCount() + WatchInterstitialCount());
    Info("OnRewaredVideoReceivedReward", "Delay reward to video dismissed");
    s.strategy->OnRewardedBonus();
    // Some rewards arrive after the closing. In that case the dismissal has already passed without
    // paying, so the payout happens here.
    if (s.rewardedVideoAdClosed)
        Payout();
}

void Mediation::OnRewaredVideoDismissed(const std::string& adUnit)
{
    State& s = S();
    s.rewardedVideoAdClosed = true;
    Info("OnRewaredVideoDismissed", adUnit);
    s.adDismissed.Raise(AdType::Rewarded);
    Bus(Velmar::EventType::AdsAudioFinish);
    // The next video is requested before the payout, so loading does not wait for the callback.
    RequestRewardedVideo();
    // Without a reward the request stays held, since the reward may still come. If it does not,
    // the next ShowRewardedVideo answers it as not complete.
    if (s.rewardedVideoAdRewarded)
        Payout();
    Bus(Velmar::EventType::RewardedAvailabilityChanged);
}

void Mediation::OnRewaredVideoDisplayFailed(const std::string& adUnit, const std::string& error)
{
    State& s = S();
    Error("OnRewaredVideoDisplayFailed", engine::Format("unit={0}, error={1}", adUnit, error));
    s.adDismissed.Raise(AdType::Rewarded);
    // Read now because the request is gone by the time the error is reported at the end.
    const Type type = CurrentType();
    if (s.currentHandler)
    {
        // Taken out of the state before the callback runs, so a callback that asks for another
        // video does not find this one still in progress.
        const Request request = std::move(*s.currentHandler);
        s.currentHandler.reset();
        Answer(request, request.handler.onNotComplete);
    }
    RequestRewardedVideo();
    Bus(Velmar::EventType::RewardedAvailabilityChanged);
    Analytics::OnVideoError(type, error);
}

void Mediation::OnRewaredVideoClicked(const std::string& adUnit)
{
    Info("OnRewaredVideoClicked", adUnit);
    Analytics::OnVideoClicked(CurrentType());
}

void Mediation::OnRewaredVideoLoaded(const std::string& adUnit)
{
    Info("OnRewaredVideoLoaded", adUnit);
    // A successful load starts the retry waits over, so the next failure waits 1 second again.
    S().delayRequestRewardedDuration = 0;
    Bus(Velmar::EventType::RewardedAvailabilityChanged);
}

void Mediation::OnRewaredVideoFailedToLoad(const std::string& adUnit, const std::string&)
{
    Error("OnRewaredVideoFailedToLoad", adUnit);
    DelayRequestRewardedVideo();
}

void Mediation::OnRewardedVideoExpired(const std::string& adUnit)
{
    Error("OnRewardedVideoExpired", adUnit);
    // An expired video takes the same delayed path as a failed load, whereas an expired
    // interstitial is requested again at once.
    DelayRequestRewardedVideo();
    Analytics::LogEvent(Analytics::ClientFlags::AllButTenjin, "Video Expired");
    Bus(Velmar::EventType::RewardedAvailabilityChanged);
}

// ---- Interstitials ----

void Mediation::ShowInterstitialWithAnalyticsAfterTimer(const std::string& placement)
{
    State& s = S();
    const AdsConfig* ads = Ads();
    if (!ads || !LevelAllowsInterstitial(*ads))
        return;
    if (!IsInterstitialAvaliable())
        return;
    // With a time-out of 30 and the last ad at second 100, second 120 is refused and second 130 is
    // allowed. The refusal changes nothing, so the wait is not extended.
    if (Now() - s.lastTime < s.timeOut)
        return;
    ShowInterstitialWithAnalytics(placement);
}

void Mediation::ShowInterstitialWithAnalytics(const std::string& placement)
{
    State& s = S();
    if (!ShouldShowInterstitial())
        return;
    if (!IsInterstitialAvaliable())
        Analytics::OnInterstitialFailed(placement, "No ads to show");
    // Kept because the later events carry no placement: the start, finish and failure reports all
    // read it from here.
    s.lastInterPlacement = placement;
    s.lastTime = Now();
    if (const AdsConfig* ads = Ads())
        s.timeOut = ads->InterTimeoutAfterInter();
    ShowInterstitial();
}

void Mediation::ShowInterstitial()
{
    State& s = S();
    // Checked again because TriggerInterstitialEvent also comes here. It covers a missing client
    // too, so the pointer is valid below.
    if (!IsInterstitialAvaliable() || !ShouldShowInterstitial())
    {
        Error("ShowInterstitial", "No Interstitial Available");
        return;
    }
    s.adShown.Raise(AdType::Interstitial);
    s.mediation->ShowInterstitial();
    Analytics::OnInterstitialStarted(s.lastInterPlacement, std::string());
}

void Mediation::RequestInterstitial()
{
    if (AbstractMediation* client = S().mediation.get())
        client->LoadInterstitial();
}

void Mediation::OnInterstitialDisplayed(const std::string& adUnit)
{
    Info("OnInterstitialDisplayed", adUnit);
}

void Mediation::OnInterstitialDismissed(const std::string& adUnit)
{
    State& s = S();
    Info("OnInterstitialDismissed", adUnit);
    SetWatchInterstitialCount(WatchInterstitialCount() + 1);
    s.adDismissed.Raise(AdType::Interstitial);
    // The handler is taken out before it is called: it may trigger another interstitial, and the
    // handler stored for that one must not be cleared.
    if (auto handler = std::exchange(s.interstitialDismissHandler, nullptr))
        handler();
    RequestInterstitial();
    s.strategy->OnInterstitialShown();
    Analytics::OnInterstitialFinished(s.lastInterPlacement, std::string());
    // Closed interstitials count toward the watched-ads milestones as granted rewards do.
    Analytics::OnAdShown(WatchVideoCount() + WatchInterstitialCount());
    // The timer starts again at the closing, so the time spent watching does not count toward the
    // wait.
    s.lastTime = Now();
}

void Mediation::OnInterstitialDisplayFailed(const std::string& adUnit, const std::string& error)
{
    State& s = S();
    Info("OnInterstitialDisplayFailed", adUnit);
    s.adDismissed.Raise(AdType::Interstitial);
    // The waiting code continues after a failed display as after a closed one; without this call
    // it would wait for a dismissal that does not come.
    if (auto handler = std::exchange(s.interstitialDismissHandler, nullptr))
        handler();
    Analytics::OnInterstitialFailed(s.lastInterPlacement, error);
    RequestInterstitial();
}

void Mediation::OnInterstitialClicked(const std::string& adUnit)
{
    Info("OnInterstitialClicked", adUnit);
    Analytics::OnInterstitialClicked(std::string());
}

void Mediation::OnInterstitialLoaded(const std::string& adUnit)
{
    Info("OnInterstitialLoaded", adUnit);
    S().delayRequestInterstitialDuration = 0;
}

void Mediation::OnInterstitialLoadFailed(const std::string& adUnit, const std::string&)
{
    Error("OnInterstitialLoadFailed", adUnit);
    DelayRequestInterstitial();
}

void Mediation::OnInterstitialExpired(const std::string& adUnit)
{
    Error("OnInterstitialExpired", adUnit);
    RequestInterstitial();
}

// Runs final after the interstitial has been closed or failed to display, or right away when none
// is shown, so the caller's flow goes on either way.
void Mediation::TriggerInterstitialEvent(const IInterstitialEventData* data, std::function<void()> final)
{
    State& s = S();
    // A handler still waiting from an earlier trigger is dropped, not called.
    s.interstitialDismissHandler = nullptr;
    Info("TriggerInterstitialEvent", engine::Format("data={0}", data ? "data" : "null"));
    if (ShouldShowInterstitial() && s.strategy->ShouldShowInterstitial(data))
    {
        if (IsInterstitialAvaliable())
        {
            // Stored before the show, as the client may report a failure from inside the call.
            s.interstitialDismissHandler = std::move(final);
            ShowInterstitial();
            return;
        }
        Error("TriggerInterstitialEvent", "No Interstitial to Show");
    }
    // Reached when ads are off, the strategy refuses or nothing is loaded; final has not been
    // moved on these paths.
    if (final)
        final();
}

Mediation::IInterstitialStrategy& Mediation::ActiveInterstitialStrategy()
{
    return *S().strategy;
}

void Mediation::ResetTimer()
{
    S().lastTime = Now();
}

// ---- Banners ----

void Mediation::LoadBanner(BannerPosition position)
{
    State& s = S();
    // Without a client the mark stays unset, so a later call can still load the banner.
    if (s.bannerCreated || !s.mediation)
        return;
    s.bannerCreated = true;
    s.mediation->LoadBanner(position);
}

void Mediation::ShowBanner(BannerPosition position)
{
    if (!ShouldShowBanner())
        return;
    // Loads the banner if that has not happened yet. If it has, the position given here is ignored
    // and the first one stays.
    LoadBanner(position);
    if (AbstractMediation* client = S().mediation.get())
        client->ShowBanner();
}

void Mediation::HideBanner()
{
    if (AbstractMediation* client = S().mediation.get())
        client->HideBanner();
}

void Mediation::DestroyBanner()
{
    if (AbstractMediation* client = S().mediation.get())
        client->DestroyBanner();
}

void Mediation::OnCompletedRewarded(int, Type) {}

// ---- Load retries ----

namespace
{
// Shared by both ad kinds; the references point at that kind's own handle and wait in the State,
// so the two retry independently.
void ScheduleRetry(engine::RoutineHandle& pending, int& duration, int cap, const char* operation,
                   const char* message, void (*request)())
{
    Executor* executor = Executor::Instance();
    // A retry already waiting is left alone, so several failures in a row neither stack up timers
    // nor lengthen the wait.
    if (RetryPending(pending) || !executor)
        return;
    // From 0 the waits are 1, 2, 3 seconds; with a cap of 15, the fifteenth and later ones are 15.
    duration = std::min(duration + 1, cap);
    Error(operation, engine::Format(message, duration));
    // The action runs long after this function has returned, so it keeps the address of the handle
    // in the static State.
    engine::RoutineHandle* mark = &pending;
    pending = executor->Delay(
        static_cast<float>(duration),
        [request, mark]
        {
            *mark = engine::RoutineHandle{};
            // The handle is cleared first, so a load that fails inside this call can schedule the
            // next retry.
            request();
        },
        false);
}
} // namespace

void Mediation::DelayRequestInterstitial()
{
    State& s = S();
    ScheduleRetry(s.requestInterstitialRoutine, s.delayRequestInterstitialDuration, InterstitialRetryCap,
                  "DelayRequestInterstitial", "Request new Interstitial in {0} seconds",
                  &Mediation::RequestInterstitial);
}

void Mediation::DelayRequestRewardedVideo()
{
    State& s = S();
    ScheduleRetry(s.requestRewardedVideoRoutine, s.delayRequestRewardedDuration, RewardedRetryCap,
                  "DelayRequestRewardedVideo", "Request new rewarded video in {0} seconds",
                  &Mediation::RequestRewardedVideo);
}

int Mediation::DelayRequestInterstitialDuration()
{
    return S().delayRequestInterstitialDuration;
}

int Mediation::DelayRequestRewardedDuration()
{
    return S().delayRequestRewardedDuration;
}

bool Mediation::InterstitialRetryPending()
{
    return RetryPending(S().requestInterstitialRoutine);
}

bool Mediation::RewardedRetryPending()
{
    return RetryPending(S().requestRewardedVideoRoutine);
}

void Mediation::ResetForTests(ClientFactory factory)
{
    State& s = S();
    // Both timers are stopped while their handles are still known; left running, they would
    // request ads on the new state.
    engine::Routines::Stop(s.requestInterstitialRoutine);
    engine::Routines::Stop(s.requestRewardedVideoRoutine);
    // Assigning destroys the old client and brings back the default values, including a fresh
    // strategy mark. The default factory is not among them, so the caller's factory is set next.
    s = State{};
    s.factory = std::move(factory);
}

void Mediation::ShowDebugger()
{
    if (AbstractPopupController* controller = AbstractPopupController::AnyController())
        controller->Show<MediationPopup>(true, engine::Value(), false, true);
    else
        Error("ShowDebugger", "No popup controller");
}
