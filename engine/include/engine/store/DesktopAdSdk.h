#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/store/AdMediationSdk.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace engine
{
class Button;
class SceneObject;
class Text;
template <typename T> class TypeBuilder;

/// The desktop ad overlay's parts, on the root of its template.
class DesktopAdOverlay : public Component
{
  public:
    /// Names the kind of ad and its placement.
    Ref<Text> label;
    /// Whole seconds left.
    Ref<Text> countdown;
    Ref<Button> closeButton;
    Ref<Button> skipButton;

    static void RegisterFields(TypeBuilder<DesktopAdOverlay>& t);
};

/// The ad-mediation SDK of this machine: loads succeed with the odds of DesktopServices after a latency
/// drawn between its bounds; a shown ad is a full-screen overlay with a countdown, a close and a skip
/// button. A rewarded video grants its reward when its countdown ends and closes on close (or by itself,
/// see DesktopServices); skip closes it without reward. An interstitial closes at the end of its
/// countdown or on close. Rewarded videos load by themselves once their unit is started and after each
/// close. Timing runs on the engine's real clock (virtual in headless runs) from a kept host object;
/// every event is raised on a worker thread of the SDK's own, in the order it happened.
class DesktopAdSdk : public AdMediationSdk
{
  public:
    /// The placement record a rewarded video grants.
    static AdSdkPlacement RewardPlacement();

    DesktopAdSdk();
    ~DesktopAdSdk() override;
    DesktopAdSdk(const DesktopAdSdk&) = delete;
    DesktopAdSdk& operator=(const DesktopAdSdk&) = delete;

    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void ValidateIntegration() override;
    void SetConsent(bool consent) override;
    void SetMetaData(const std::string& key, const std::string& value) override;
    void OnApplicationPause(bool pause) override;
    bool IsInterstitialReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;

    /// The overlay's close button: ends the ad (a rewarded video before its countdown ends goes without
    /// reward).
    void Close();
    /// The overlay's skip button: ends the ad without reward.
    void Skip();
    /// True while an ad is on screen.
    bool IsShowing() const { return m_showing.active; }
    /// The overlay on screen, or null.
    DesktopAdOverlay* Overlay() const { return m_showing.overlay.Get(); }
    /// Seeds the random draws (tests).
    void Seed(uint32_t seed) { m_random.seed(seed); }
    /// Waits until every raised event has been handed out (tests).
    void Drain();

    /// Advances loads and the ad on screen (main thread, once per frame by the host).
    void Tick();

  private:
    enum class Kind
    {
        Interstitial,
        Rewarded
    };
    struct PendingLoad
    {
        Kind kind;
        double due;
        bool hit;
    };
    struct Showing
    {
        bool active = false;
        Kind kind = Kind::Interstitial;
        double endTime = 0;
        bool rewarded = false;
        Ref<DesktopAdOverlay> overlay;
    };

    void ScheduleLoad(Kind kind);
    void Show(Kind kind);
    void End();
    void UpdateOverlay();
    void EnsureHost();
    /// Queues a raise for the worker thread.
    void Post(std::function<void()> raise);
    void WorkerLoop();

    bool m_rewardedUnit = false;
    bool m_interstitialUnit = false;
    std::atomic<bool> m_interstitialReady{false};
    bool m_rewardedAvailable = false;
    bool m_rewardedLoading = false;
    bool m_interstitialLoading = false;
    std::vector<PendingLoad> m_loads;
    Showing m_showing;
    std::mt19937 m_random;
    Ref<SceneObject> m_host;
    std::shared_ptr<DesktopAdSdk*> m_self = std::make_shared<DesktopAdSdk*>(this);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_queue;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace engine
