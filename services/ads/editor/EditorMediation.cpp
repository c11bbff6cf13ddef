/*
 * Simulates an ad network with random draws and delays. A load decides its outcome at once, then
 * waits on the Executor before setting the availability flag and raising the event; a show hands
 * callbacks to MockCanvas and clears the flag when the window answers. Flags change before the
 * load, close and expiry events, so handlers that ask for availability see the new state. Delayed
 * and window callbacks check m_alive before they touch the client.
 */
#include "services/ads/editor/EditorMediation.h"

#include "core/threading/Executor.h"
#include "engine/core/Text.h"
#include "services/ads/editor/EditorMediationSettings.h"
#include "services/ads/editor/MockCanvas.h"

#include <memory>

EditorMediation::EditorMediation()
    : AbstractMediation("EditorMediation"), m_random(engine::Random::Shared().NextUInt())
{
}

EditorMediationSettings& EditorMediation::Settings()
{
    return EditorMediationSettings::Instance();
}

// The largest 32-bit draw, 4294967295, still gives less than 1, so odds of 1 always hit and odds
// of 0 never do.
double EditorMediation::Uniform()
{
    return static_cast<double>(m_random.NextUInt()) / 4294967296.0;
}

void EditorMediation::Initialize(std::function<void()> callback, bool supportInterstitial, bool supportBanner)
{
    // The base gets no callback, as it must wait for OnInitialized. Without an executor an error
    // is reported and the callback is not run.
    AbstractMediation::Initialize(nullptr, supportInterstitial, supportBanner);
    m_initCallback = std::move(callback);
    Executor* executor = Executor::Instance();
    if (!executor)
    {
        Error("Initialize", "No executor to wait on");
        return;
    }
    // The delay may outlive the client (a test resets the facade); it then does nothing.
    std::weak_ptr<bool> alive = m_alive;
    executor->Delay(
        1.f,
        [this, alive]
        {
            if (!alive.expired())
                OnInitialized();
        },
        true);
}

void EditorMediation::OnInitialized()
{
    m_isGdprApplicable = true;
    // Moved out before the call, so it runs once and may itself start a new Initialize.
    std::function<void()> callback = std::move(m_initCallback);
    m_initCallback = nullptr;
    if (callback)
        callback();
}

void EditorMediation::LoadInterstitial()
{
    const EditorMediationSettings& s = Settings();
    // The hit is drawn before the latency; swapping the two would change the results of a seeded
    // run. With latencies from 1 to 3 s, a second draw of 0.25 gives 1 + 0.25 * 2 = 1.5 s.
    const bool hit = Uniform() < s.interstitialHit;
    const double delay =
        s.interstitialLatencyMin + Uniform() * (s.interstitialLatencyMax - s.interstitialLatencyMin);
    Log("LoadInterstitial", engine::Format("{0} in {1} seconds", hit ? "Hit" : "Failed", delay));
    Executor* executor = Executor::Instance();
    if (!executor)
        return;
    std::weak_ptr<bool> alive = m_alive;
    executor->Delay(
        static_cast<float>(delay),
        [this, alive, hit]
        {
            if (alive.expired())
                return;
            // A failed load also clears the availability left by an earlier successful one.
            m_isInterstitialAvailable = hit;
            if (hit)
                OnInterstitialLoaded("");
            else
                OnInterstitialLoadFailed("", "");
        },
        false);
}

void EditorMediation::LoadRewarded()
{
    const EditorMediationSettings& s = Settings();
    const bool hit = Uniform() < s.rewardedHit;
    const double delay = s.rewardedLatencyMin + Uniform() * (s.rewardedLatencyMax - s.rewardedLatencyMin);
    Log("LoadRewarded", engine::Format("{0} in {1} seconds", hit ? "Hit" : "Failed", delay));
    Executor* executor = Executor::Instance();
    if (!executor)
        return;
    std::weak_ptr<bool> alive = m_alive;
    executor->Delay(
        static_cast<float>(delay),
        [this, alive, hit]
        {
            if (alive.expired())
                return;
            m_isRewardedAvailable = hit;
            if (hit)
                OnRewardedAdLoaded("");
            else
                OnRewardedAdLoadFailed("", "");
        },
        false);
}

// The ad counts as available until its window closes, since the flag is cleared in the callback
// and not here.
void EditorMediation::ShowInterstitial()
{
    OnInterstitialDisplayed("");
    std::weak_ptr<bool> alive = m_alive;
    MockCanvas::ShowInterstitial(
        [this, alive]
        {
            if (alive.expired())
                return;
            m_isInterstitialAvailable = false;
            OnInterstitialDismissed("");
        });
}

void EditorMediation::ShowRewarded()
{
    std::weak_ptr<bool> alive = m_alive;
    MockCanvas::ShowIncentivized(
        [this, alive]
        {
            if (alive.expired())
                return;
            m_isRewardedAvailable = false;
            // The reward comes before the dismissal, so a dismissed handler can already know
            // whether it was paid. The interrupt callback below raises the dismissal alone.
            OnRewardedAdReceivedReward("", Mediation::Reward("Gold", 1));
            OnRewardedAdDismissed("");
        },
        [this, alive]
        {
            if (alive.expired())
                return;
            m_isRewardedAvailable = false;
            OnRewardedAdDismissed("");
        });
}

void EditorMediation::ForceNewRewarded()
{
    Executor* executor = Executor::Instance();
    if (!executor)
        return;
    std::weak_ptr<bool> alive = m_alive;
    executor->Delay(
        1.f,
        [this, alive]
        {
            if (alive.expired())
                return;
            m_isRewardedAvailable = true;
            OnRewardedAdLoaded("");
        },
        false);
}

// Takes effect at once, with no delay, unlike ForceNewRewarded.
void EditorMediation::ExpireRewarded()
{
    m_isRewardedAvailable = false;
    OnRewardedAdExpired("");
}

void EditorMediation::ShowBanner()
{
    MockCanvas::ShowBanner();
}

void EditorMediation::HideBanner()
{
    MockCanvas::HideBanner();
}

// LoadBanner loads nothing here, so destroying comes down to hiding.
void EditorMediation::DestroyBanner()
{
    MockCanvas::HideBanner();
}

// The call is only reported: consent changes through SetHasUserConsent, and nothing is initialized
// here.
void EditorMediation::OnPrivacyPolicyAccepted()
{
    Error("OnPrivacyPolicyAccepted", "Initialize ads");
}

void EditorMediation::OnShareAdvertisementDataValueSet(bool share)
{
    Error("OnShareAdvertisementDataValueSet", engine::Format("OnShareAdvertisementDataValueSet: {0}", share));
}
