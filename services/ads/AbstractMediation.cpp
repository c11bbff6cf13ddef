/*
 * Carries ad-network callbacks from whichever thread they arrive on to handlers on the main
 * thread. A raiser logs, then Dispatch wraps the event and copies of its arguments in a lambda,
 * which DispatchMainThread queues. Through m_self that lambda can tell whether the client still
 * exists. Consent notices take a separate path: Initialize subscribes handlers that call the
 * derived class's hooks directly, and Dispose removes them.
 */
#include "services/ads/AbstractMediation.h"

#include "core/threading/MainThreadExecutor.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "services/consent/GdprController.h"

#include <utility>

// m_self holds the client's address without owning the client; its lifetime is what counts, as the
// sign that the client still exists.
AbstractMediation::AbstractMediation(std::string typeName)
    : m_typeName(std::move(typeName)), m_self(std::make_shared<AbstractMediation*>(this))
{
}

AbstractMediation::~AbstractMediation()
{
    // In a destructor this call resolves to this class's Dispose, so a derived client's override
    // does not run from here.
    Dispose();
}

void AbstractMediation::Initialize(std::function<void()>, bool, bool)
{
    // Token 0 means not subscribed, so a repeated Initialize adds no second handler, while one
    // after Dispose subscribes again.
    if (m_acceptedToken == 0)
        m_acceptedToken =
            GDPR::GdprController::PrivacyPolicyAccepted().Add([this] { OnPrivacyPolicyAccepted(); });
    if (m_advertisingToken == 0)
        m_advertisingToken = GDPR::GdprController::ShareAdvertisementDataValueSet().Add(
            [this](bool share) { OnShareAdvertisementDataValueSet(share); });
}

void AbstractMediation::Dispose()
{
    // The handlers capture this, so they must be removed before the client is gone. Zeroing the
    // tokens makes a second Dispose do nothing.
    if (m_acceptedToken != 0)
        GDPR::GdprController::PrivacyPolicyAccepted().Remove(m_acceptedToken);
    if (m_advertisingToken != 0)
        GDPR::GdprController::ShareAdvertisementDataValueSet().Remove(m_advertisingToken);
    m_acceptedToken = 0;
    m_advertisingToken = 0;
}

void AbstractMediation::ShowTestSuite()
{
    Log("ShowTestSuite", engine::Format("{0} No Test Suite", m_typeName));
}

void AbstractMediation::Log(const std::string& method, const std::string& message) const
{
    engine::Console::Log(engine::Format("{0}.{1}: {2}", m_typeName, method, message));
}

void AbstractMediation::Error(const std::string& method, const std::string& message) const
{
    engine::Console::LogError(engine::Format("{0}.{1}: {2}", m_typeName, method, message));
}

void AbstractMediation::DispatchMainThread(std::function<void()> action)
{
    // Checked first so that the loss is logged; the action is not run on the calling thread
    // instead.
    if (!MainThreadExecutor::Instance())
    {
        Error("DispathMainThread", "No MainThreadExecutor Instance");
        return;
    }
    MainThreadExecutor::Queue(std::move(action));
}

// Defining this private template in the .cpp is enough because only the raisers below use it. Args
// are taken by value, so the queued lambda owns its strings and does not depend on the callback's
// references.
template <typename Event, typename... Args>
void AbstractMediation::Dispatch(Event AbstractMediation::*event, Args... args)
{
    DispatchMainThread(
        [self = std::weak_ptr<AbstractMediation*>(m_self), event, args...]
        {
            // The lock keeps the stored address alive, not the client, so the client must not be
            // destroyed while the raise is running.
            const std::shared_ptr<AbstractMediation*> client = self.lock();
            if (!client)
                return;
            const Event& e = (*client)->*event;
            // Handlers are checked on delivery, so one added after the callback but before this
            // runs still gets the event.
            if (e.HasHandlers())
                e.Raise(args...);
        });
}

namespace
{
std::string WithError(const std::string& adUnit, const std::string& error)
{
    // Ad unit "a1" with error "timeout" gives "a1, error = timeout".
    return engine::Format("{0}, error = {1}", adUnit, error);
}
} // namespace

// Logging comes first, so the line appears even if the event is then dropped; the other raisers
// keep the same order.
void AbstractMediation::OnInterstitialLoaded(const std::string& adUnit)
{
    Log("OnInterstitialLoaded", adUnit);
    Dispatch(&AbstractMediation::m_interstitialLoaded, adUnit);
}

void AbstractMediation::OnInterstitialLoadFailed(const std::string& adUnit, const std::string& error)
{
    Error("OnInterstitialLoadFailed", WithError(adUnit, error));
    Dispatch(&AbstractMediation::m_interstitialLoadFailed, adUnit, error);
}

void AbstractMediation::OnInterstitialDisplayed(const std::string& adUnit)
{
    Log("OnInterstitialDisplayed", adUnit);
    Dispatch(&AbstractMediation::m_interstitialDisplayed, adUnit);
}

void AbstractMediation::OnInterstitialDisplayFailed(const std::string& adUnit, const std::string& error)
{
    Error("OnInterstitialDisplayFailed", WithError(adUnit, error));
    Dispatch(&AbstractMediation::m_interstitialDisplayFailed, adUnit, error);
}

void AbstractMediation::OnInterstitialClicked(const std::string& adUnit)
{
    Log("OnInterstitialClicked", adUnit);
    Dispatch(&AbstractMediation::m_interstitialClicked, adUnit);
}

void AbstractMediation::OnInterstitialDismissed(const std::string& adUnit)
{
    Log("OnInterstitialDismissed", adUnit);
    Dispatch(&AbstractMediation::m_interstitialDismissed, adUnit);
}

// Expiry is written as an error line, though its event carries only the ad unit.
void AbstractMediation::OnInterstitialExpired(const std::string& adUnit)
{
    Error("OnInterstitialExpired", adUnit);
    Dispatch(&AbstractMediation::m_interstitialExpired, adUnit);
}

void AbstractMediation::OnRewardedAdLoaded(const std::string& adUnit)
{
    Log("OnRewardedAdLoaded", adUnit);
    Dispatch(&AbstractMediation::m_rewardedLoaded, adUnit);
}

void AbstractMediation::OnRewardedAdLoadFailed(const std::string& adUnit, const std::string& error)
{
    Error("OnRewardedAdLoadFailed", WithError(adUnit, error));
    Dispatch(&AbstractMediation::m_rewardedLoadFailed, adUnit, error);
}

void AbstractMediation::OnRewardedAdDisplayed(const std::string& adUnit)
{
    Log("OnRewardedAdDisplayed", adUnit);
    Dispatch(&AbstractMediation::m_rewardedDisplayed, adUnit);
}

void AbstractMediation::OnRewardedAdDisplayFailed(const std::string& adUnit, const std::string& error)
{
    Error("OnRewardedAdDisplayFailed", WithError(adUnit, error));
    Dispatch(&AbstractMediation::m_rewardedDisplayFailed, adUnit, error);
}

void AbstractMediation::OnRewardedAdClicked(const std::string& adUnit)
{
    Log("OnRewardedAdClicked", adUnit);
    Dispatch(&AbstractMediation::m_rewardedClicked, adUnit);
}

void AbstractMediation::OnRewardedAdDismissed(const std::string& adUnit)
{
    Log("OnRewardedAdDismissed", adUnit);
    Dispatch(&AbstractMediation::m_rewardedDismissed, adUnit);
}

// The log gets the reward as text, while the event carries a copy of the Reward itself.
void AbstractMediation::OnRewardedAdReceivedReward(const std::string& adUnit, const Mediation::Reward& reward)
{
    Log("OnRewardedAdReceivedReward", engine::Format("{0}, reward = {1}", adUnit, reward.ToString()));
    Dispatch(&AbstractMediation::m_rewardedReward, adUnit, reward);
}

void AbstractMediation::OnRewardedAdExpired(const std::string& adUnit)
{
    Error("OnRewardedAdExpired", adUnit);
    Dispatch(&AbstractMediation::m_rewardedExpired, adUnit);
}
