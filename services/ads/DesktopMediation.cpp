/*
 * Simulates an ad network on the desktop by driving the facade's rewarded-video handlers directly.
 * ShowRewarded takes the next answer, queued or from the shared setting, reports the display at
 * once and leaves the ending to RunAt, which posts itself to the main thread until the time has
 * come. Interstitial requests are just recorded and logged.
 */
#include "services/ads/DesktopMediation.h"

#include "engine/core/Console.h"
#include "engine/frame/Engine.h"
#include "engine/time/Time.h"
#include "services/ads/Mediation.h"

namespace
{
// Runs action on the main thread once the real clock reaches dueTime, checking once per frame.
void RunAt(double dueTime, std::function<void()> action)
{
    engine::Engine::PostToMainThread(
        [dueTime, action = std::move(action)]() mutable
        {
            // The microsecond of slack lets a reading just under the due time count: for 11.5, a
            // clock at 11.4999995 runs the action now, not a frame later.
            if (engine::Time::RealtimeSinceStartupAsDouble() + 1e-6 >= dueTime)
                action();
            else
                RunAt(dueTime, std::move(action));
        });
}
} // namespace

void DesktopMediation::Initialize(std::function<void()> onSdkInitialized, bool, bool)
{
    engine::Console::Log("DesktopMediation.Initialize: rewarded videos are simulated");
    // Posted, not called, so the callback runs after Initialize has returned.
    if (onSdkInitialized)
        engine::Engine::PostToMainThread(std::move(onSdkInitialized));
}

void DesktopMediation::OnApplicationPause(bool) {}

DesktopMediation::RewardedAnswer DesktopMediation::NextAnswer() const
{
    // Looks without removing, so the availability check and the show that follows it see the same
    // answer.
    return m_queued.empty() ? Settings().answer : m_queued.front();
}

bool DesktopMediation::IsRewardedAvailable() const
{
    return NextAnswer() != RewardedAnswer::NotReady;
}

void DesktopMediation::ShowRewarded()
{
    const RewardedAnswer answer = NextAnswer();
    // The request uses up its queued answer. With CannotShow queued and Completed as the setting,
    // the first show fails and the second completes.
    if (!m_queued.empty())
        m_queued.pop_front();
    m_requests.push_back(answer);
    engine::Console::Log("DesktopMediation.ShowRewarded: " + AnswerName(answer));
    const double due = engine::Time::RealtimeSinceStartupAsDouble() + Settings().seconds;
    switch (answer)
    {
    case RewardedAnswer::Completed:
        // The display is reported inside this call; the reward goes before the closing, so the
        // closing finds it granted and pays.
        Mediation::OnRewaredVideoDisplayed();
        RunAt(due,
              []
              {
                  Mediation::OnRewaredVideoReceivedReward();
                  Mediation::OnRewaredVideoDismissed();
              });
        break;
    case RewardedAnswer::ClosedWithoutReward:
        Mediation::OnRewaredVideoDisplayed();
        RunAt(due, [] { Mediation::OnRewaredVideoDismissed(); });
        break;
    case RewardedAnswer::CannotShow:
        // Even a due time of now goes through the queue, so the failure arrives after ShowRewarded
        // has returned.
        RunAt(engine::Time::RealtimeSinceStartupAsDouble(),
              [] { Mediation::OnRewaredVideoDisplayFailed("simulated display failure"); });
        break;
    case RewardedAnswer::NotReady:
        // The facade asks for availability first; a show anyway fails like a real network's would.
        RunAt(engine::Time::RealtimeSinceStartupAsDouble(),
              [] { Mediation::OnRewaredVideoDisplayFailed("no video loaded"); });
        break;
    }
}

void DesktopMediation::ShowInterstitial(const std::string& placement)
{
    m_interstitials.push_back(placement);
    engine::Console::Log("DesktopMediation.ShowInterstitial: " + placement);
}

void DesktopMediation::QueueAnswer(RewardedAnswer answer)
{
    m_queued.push_back(answer);
}

std::string DesktopMediation::AnswerName(RewardedAnswer answer)
{
    switch (answer)
    {
    case RewardedAnswer::Completed:
        return "Completed";
    case RewardedAnswer::NotReady:
        return "NotReady";
    case RewardedAnswer::ClosedWithoutReward:
        return "ClosedWithoutReward";
    case RewardedAnswer::CannotShow:
        return "CannotShow";
    }
    return "?";
}

DesktopMediation::Setting& DesktopMediation::Settings()
{
    // Handed out by reference: a change applies to the next request without a queued answer, not
    // to a video already waiting.
    static Setting setting;
    return setting;
}
