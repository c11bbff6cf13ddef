/*
 * Simulates an ad network: loads hit or miss by chance after a delay, and a shown ad is an overlay
 * with a countdown. Loads and countdowns advance in Tick, which a host component calls from its
 * update. Events go through Post to a worker thread that raises them in the order posted, so
 * handlers run on that thread and not on the one that calls Tick. An interstitial needs Init,
 * LoadInterstitial and a hit before it can be shown, while a rewarded video loads by itself after
 * Init and again after it closes.
 */
#include "engine/store/DesktopAdSdk.h"

#include "engine/content/Templates.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/store/DesktopServices.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine
{

namespace
{
/// Runs the SDK's timing once per frame; kept across scene loads like the SDK itself.
class DesktopAdSdkHost : public Component
{
  public:
    /// Cleared by the SDK when it goes, without touching the host (which may be gone by then).
    std::shared_ptr<DesktopAdSdk*> sdk;

  protected:
    void OnUpdate() override
    {
        // The outer pointer is empty until EnsureHost fills it, and the inner one becomes null
        // when the SDK is destroyed.
        if (sdk && *sdk)
            (*sdk)->Tick();
    }
};

// Reported for an interstitial load that misses and for a show refused because nothing is ready or
// an ad is already up.
constexpr int NoFillCode = 509;

// The first setting applies on every platform, the second only when running headless. Tick asks
// this for rewarded videos alone, since an interstitial closes at its end time anyway.
bool CloseByThemselves()
{
    const DesktopServices& services = DesktopServices::Get();
    return services.m_adsCloseByThemselves ||
           (services.m_adsCloseByThemselvesHeadless && Application::Platform() == RuntimePlatform::Headless);
}
} // namespace

void DesktopAdOverlay::RegisterFields(TypeBuilder<DesktopAdOverlay>& t)
{
    t.Field("label", &DesktopAdOverlay::label);
    t.Field("countdown", &DesktopAdOverlay::countdown);
    t.Field("closeButton", &DesktopAdOverlay::closeButton);
    t.Field("skipButton", &DesktopAdOverlay::skipButton);
}

// The same fixed placement goes out with the reward event and supplies the name in the overlay's
// label.
AdSdkPlacement DesktopAdSdk::RewardPlacement()
{
    return AdSdkPlacement{"DefaultRewardedVideo", "Virtual Item", 1};
}

// The thread may enter WorkerLoop before the constructor returns, so the mutex, conditions, queue
// and flags it uses must be declared ahead of m_worker.
DesktopAdSdk::DesktopAdSdk() : m_worker([this] { WorkerLoop(); }) {}

DesktopAdSdk::~DesktopAdSdk()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep.
        m_stop = true;
    }
    m_wake.notify_all();
    // Joining waits until the events still queued have been raised. Only then is the shared
    // pointer cleared, which turns the host and the button listeners into no-ops.
    m_worker.join();
    *m_self = nullptr;
}

void DesktopAdSdk::WorkerLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        // An empty queue here means that stop was requested. With events left the loop goes on, so
        // stopping still delivers them.
        if (m_queue.empty())
            return;
        std::function<void()> raise = std::move(m_queue.front());
        m_queue.pop_front();
        // Marks an event that has left the queue but is still being raised; without it Drain could
        // return in the middle of a handler.
        m_running = true;
        // Handlers run without the lock, because one that calls back into the SDK may reach Post,
        // which takes the same mutex.
        lock.unlock();
        raise();
        lock.lock();
        m_running = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

void DesktopAdSdk::Post(std::function<void()> raise)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(raise));
    }
    m_wake.notify_one();
}

// Blocks until the queue is empty and no handler is running. It must not be called from a handler:
// m_running stays true until that handler returns, so the wait would not end.
void DesktopAdSdk::Drain()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_running; });
}

void DesktopAdSdk::EnsureHost()
{
    if (m_host)
        return;
    SceneObject* host = SceneObject::Create("DesktopAdSdk");
    // The host shares the m_self cell instead of holding a plain pointer, so it can outlive the
    // SDK.
    host->AddComponent<DesktopAdSdkHost>()->sdk = m_self;
    SceneObject::KeepAcrossLoads(host);
    m_host = Ref<SceneObject>(host);
}

void DesktopAdSdk::Init(const std::string& appKey, const std::vector<std::string>& adUnits)
{
    for (const std::string& unit : adUnits)
    {
        Console::Log("DesktopAdSdk.Init: " + unit + " with the key " + appKey);
        // Only the first mention of the rewarded unit starts a load; repeating Init does not start
        // another. The interstitial unit is merely marked, and its loads wait for
        // LoadInterstitial.
        if (unit == "rewardedvideo" && !m_rewardedUnit)
        {
            m_rewardedUnit = true;
            ScheduleLoad(Kind::Rewarded);
        }
        else if (unit == "interstitial")
            m_interstitialUnit = true;
    }
}

void DesktopAdSdk::ValidateIntegration()
{
    Console::Log("DesktopAdSdk.ValidateIntegration: simulated network, nothing to validate");
}

void DesktopAdSdk::SetConsent(bool consent)
{
    Console::Log(std::string("DesktopAdSdk.SetConsent: ") + (consent ? "true" : "false"));
}

void DesktopAdSdk::SetMetaData(const std::string& key, const std::string& value)
{
    Console::Log("DesktopAdSdk.SetMetaData: " + key + " = " + value);
}

void DesktopAdSdk::OnApplicationPause(bool) {}

bool DesktopAdSdk::IsInterstitialReady()
{
    return m_interstitialReady;
}

// Draws the outcome and the delay at once and leaves both for Tick to apply when the load falls
// due. At most one load of each kind is pending; a further request is dropped.
void DesktopAdSdk::ScheduleLoad(Kind kind)
{
    bool& loading = kind == Kind::Rewarded ? m_rewardedLoading : m_interstitialLoading;
    if (loading)
        return;
    const DesktopServices& services = DesktopServices::Get();
    const bool rewarded = kind == Kind::Rewarded;
    const float hitOdds = rewarded ? services.m_adRewardedHit : services.m_adInterstitialHit;
    const float low = rewarded ? services.m_adRewardedLatencyMin : services.m_adInterstitialLatencyMin;
    const float high = rewarded ? services.m_adRewardedLatencyMax : services.m_adInterstitialLatencyMax;
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    // The draw lies in [0, 1), so odds of 0 never hit and odds of 1 always do.
    const bool hit = unit(m_random) < hitOdds;
    // With a range of 1 to 3 seconds, a draw of 0.25 gives 1 + 0.25 * 2 = 1.5 seconds. A negative
    // result counts as no delay.
    const float latency = std::max(0.f, low + unit(m_random) * (high - low));
    loading = true;
    m_loads.push_back({kind, Time::RealtimeSinceStartupAsDouble() + latency, hit});
    EnsureHost();
}

void DesktopAdSdk::LoadInterstitial()
{
    if (!m_interstitialUnit)
    {
        Post([this] { Events().interstitialLoadFailed.Raise({510, "Interstitial unit not initialised"}); });
        return;
    }
    // When an interstitial is already waiting to be shown, nothing is loaded and no event is
    // raised.
    if (!m_interstitialReady)
        ScheduleLoad(Kind::Interstitial);
}

void DesktopAdSdk::ShowInterstitial()
{
    if (m_showing.active || !m_interstitialReady)
    {
        Post([this] { Events().interstitialShowFailed.Raise({NoFillCode, "No ads to show"}); });
        return;
    }
    // The ready ad is used up by showing it, so another needs a new LoadInterstitial.
    m_interstitialReady = false;
    Show(Kind::Interstitial);
    Post([this] { Events().interstitialShowSucceeded.Raise(); });
}

void DesktopAdSdk::ShowRewardedVideo()
{
    if (m_showing.active || !m_rewardedAvailable)
    {
        Post([this] { Events().rewardedVideoShowFailed.Raise({NoFillCode, "No ads to show"}); });
        return;
    }
    m_rewardedAvailable = false;
    // One posted function raises all three events, so no other event can come between them.
    Post(
        [this]
        {
            Events().rewardedVideoAvailabilityChanged.Raise(false);
            Events().rewardedVideoOpened.Raise();
            Events().rewardedVideoStarted.Raise();
        });
    Show(Kind::Rewarded);
}

// Starts the countdown and builds the overlay for it. The callers have already checked that no ad
// is active, since the previous state is overwritten here.
void DesktopAdSdk::Show(Kind kind)
{
    const DesktopServices& services = DesktopServices::Get();
    const float seconds =
        kind == Kind::Rewarded ? services.m_adRewardedSeconds : services.m_adInterstitialSeconds;
    m_showing = Showing{};
    m_showing.active = true;
    m_showing.kind = kind;
    m_showing.endTime = Time::RealtimeSinceStartupAsDouble() + std::max(0.f, seconds);
    EnsureHost();
    SceneObject* root = Templates::Instantiate(services.m_adOverlayTemplate, m_host->GetTransform());
    DesktopAdOverlay* overlay = root ? root->GetComponent<DesktopAdOverlay>() : nullptr;
    if (root && !overlay)
        Console::LogError("DesktopAdSdk: the template " + services.m_adOverlayTemplate +
                          " has no DesktopAdOverlay; the ad runs unseen");
    m_showing.overlay = Ref<DesktopAdOverlay>(overlay);
    if (overlay)
    {
        if (Text* label = overlay->label.Get())
            label->SetText(kind == Kind::Rewarded ? "Rewarded video\n" + RewardPlacement().placementName
                                                  : std::string("Interstitial"));
        if (Button* close = overlay->closeButton.Get())
            close->OnClick().AddListener(
                [self = m_self]
                {
                    // The listener captures the shared cell and not this, so a click that comes
                    // after the SDK is gone does nothing.
                    if (*self)
                        (*self)->Close();
                });
        if (Button* skip = overlay->skipButton.Get())
        {
            skip->OnClick().AddListener(
                [self = m_self]
                {
                    if (*self)
                        (*self)->Skip();
                });
            skip->GetSceneObject()->SetActive(kind == Kind::Rewarded);
        }
    }
    UpdateOverlay();
}

void DesktopAdSdk::UpdateOverlay()
{
    DesktopAdOverlay* overlay = m_showing.overlay.Get();
    if (!overlay)
        return;
    const double left = std::max(0.0, m_showing.endTime - Time::RealtimeSinceStartupAsDouble());
    // Rounding up keeps a started second on display: 4.2 seconds left shows 5, and 0 appears only
    // when the time is over.
    if (Text* countdown = overlay->countdown.Get())
        countdown->SetText(m_showing.rewarded ? std::string("Reward granted")
                                              : std::to_string(static_cast<int>(std::ceil(left))));
    // Once the reward is granted there is nothing left to forfeit, so only closing remains.
    if (Button* skip = overlay->skipButton.Get(); skip && m_showing.rewarded)
        skip->GetSceneObject()->SetActive(false);
}

// A close before the countdown ends forfeits the reward like a skip: only the countdown grants it.
void DesktopAdSdk::Close()
{
    End();
}

void DesktopAdSdk::Skip()
{
    End();
}

// Ends the ad whether by button, skip or time. The active check makes a second call harmless, so
// one ad posts only one closed event.
void DesktopAdSdk::End()
{
    if (!m_showing.active)
        return;
    // Copied first because m_showing is reset before the kind is needed.
    const Kind kind = m_showing.kind;
    if (SceneObject* root = m_showing.overlay ? m_showing.overlay->GetSceneObject() : nullptr)
        Object::Destroy(root);
    m_showing = Showing{};
    if (kind == Kind::Interstitial)
        Post([this] { Events().interstitialClosed.Raise(); });
    else
    {
        Post([this] { Events().rewardedVideoClosed.Raise(); });
        // The next rewarded video starts loading as soon as this one closes; an interstitial has
        // to be requested again.
        ScheduleLoad(Kind::Rewarded);
    }
}

void DesktopAdSdk::Tick()
{
    const double now = Time::RealtimeSinceStartupAsDouble();
    // Loads that fall due now; a retry scheduled below waits for a later frame.
    std::vector<PendingLoad> due;
    // Due loads are moved out first, because ScheduleLoad in the loop below appends to m_loads.
    std::erase_if(m_loads,
                  [&](const PendingLoad& load)
                  {
                      if (load.due > now)
                          return false;
                      due.push_back(load);
                      return true;
                  });
    for (const PendingLoad& load : due)
    {
        if (load.kind == Kind::Interstitial)
        {
            m_interstitialLoading = false;
            m_interstitialReady = load.hit;
            if (load.hit)
                Post([this] { Events().interstitialReady.Raise(); });
            else
                Post([this] { Events().interstitialLoadFailed.Raise({NoFillCode, "No ads to show"}); });
        }
        else
        {
            // Must be cleared before the retry below, or ScheduleLoad would take this load for one
            // still pending and return.
            m_rewardedLoading = false;
            m_rewardedAvailable = load.hit;
            Post([this, hit = load.hit] { Events().rewardedVideoAvailabilityChanged.Raise(hit); });
            // A network keeps trying for a rewarded video until one fills.
            if (!load.hit)
                ScheduleLoad(Kind::Rewarded);
        }
    }
    if (!m_showing.active)
        return;
    // The rewarded flag lets this block run once per ad, so the reward is granted a single time
    // however long the overlay stays open.
    if (!m_showing.rewarded && now >= m_showing.endTime)
    {
        if (m_showing.kind == Kind::Interstitial)
        {
            End();
            return;
        }
        m_showing.rewarded = true;
        // Posted before End can post the closed event, so listeners get ended, rewarded and closed
        // in that order.
        Post(
            [this]
            {
                Events().rewardedVideoEnded.Raise();
                Events().rewardedVideoRewarded.Raise(RewardPlacement());
            });
        if (CloseByThemselves())
        {
            End();
            return;
        }
    }
    UpdateOverlay();
}

} // namespace engine
