#pragma once

#include "engine/frame/Engine.h"
#include "engine/store/AdMediationSdk.h"
#include "engine/time/Time.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport
{

/// An ad-mediation SDK for tests: records every call, fires any event at once on a chosen thread, and
/// answers rewarded shows as queued (by default: opened, then after `answerSeconds` of the engine's real
/// clock rewarded and closed). Installed for its lifetime; tests create it inside their world.
class ScriptedAdSdk : public engine::AdMediationSdk
{
  public:
    enum class Answer
    {
        Completed,           ///< opened, rewarded, closed
        NotReady,            ///< availability false before the request: the facade refuses it
        ClosedWithoutReward, ///< opened, closed
        CannotShow,          ///< show failed
    };
    enum class Thread
    {
        Caller,
        Worker,
    };

    ScriptedAdSdk()
    {
        m_hook = engine::Engine::AddHook(engine::FrameStage::Input, [this] { Tick(); });
    }
    ~ScriptedAdSdk() override { engine::Engine::RemoveHook(m_hook); }

    /// Makes a fake and installs it; the pointer stays valid until the next Install.
    static ScriptedAdSdk* InstallNew()
    {
        auto sdk = std::make_unique<ScriptedAdSdk>();
        ScriptedAdSdk* raw = sdk.get();
        engine::AdMediationSdk::Install(std::move(sdk));
        return raw;
    }

    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override
    {
        std::string units;
        for (const std::string& u : adUnits)
            units += (units.empty() ? "" : ",") + u;
        Record("Init(" + appKey + ", [" + units + "])");
    }
    void ValidateIntegration() override { Record("ValidateIntegration"); }
    void SetConsent(bool consent) override
    {
        Record(std::string("SetConsent(") + (consent ? "true" : "false") + ")");
    }
    void SetMetaData(const std::string& key, const std::string& value) override
    {
        Record("SetMetaData(" + key + ", " + value + ")");
    }
    void OnApplicationPause(bool pause) override
    {
        Record(std::string("OnApplicationPause(") + (pause ? "true" : "false") + ")");
    }
    bool IsInterstitialReady() override { return interstitialReady; }
    void LoadInterstitial() override { Record("LoadInterstitial"); }
    void ShowInterstitial() override
    {
        Record("ShowInterstitial");
        interstitialReady = false;
    }
    void ShowRewardedVideo() override
    {
        Record("ShowRewardedVideo");
        Answer answer = defaultAnswer;
        if (!m_answers.empty())
        {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        m_given.push_back(answer);
        switch (answer)
        {
        case Answer::Completed:
            Fire([](engine::AdSdkEvents& e) { e.rewardedVideoOpened.Raise(); });
            Later(
                [](engine::AdSdkEvents& e)
                {
                    e.rewardedVideoRewarded.Raise({"DefaultRewardedVideo", "Coins", 1});
                    e.rewardedVideoClosed.Raise();
                });
            break;
        case Answer::ClosedWithoutReward:
            Fire([](engine::AdSdkEvents& e) { e.rewardedVideoOpened.Raise(); });
            Later([](engine::AdSdkEvents& e) { e.rewardedVideoClosed.Raise(); });
            break;
        case Answer::CannotShow:
        case Answer::NotReady:
            Fire(
                [](engine::AdSdkEvents& e) {
                    e.rewardedVideoShowFailed.Raise({520, "simulated display failure"});
                });
            break;
        }
    }

    /// Runs raise with the SDK's events at once, on the caller's thread or on a new thread (joined).
    void Fire(const std::function<void(engine::AdSdkEvents&)>& raise, Thread thread = Thread::Worker)
    {
        if (thread == Thread::Caller)
        {
            raise(Events());
            return;
        }
        std::thread worker([this, &raise] { raise(Events()); });
        worker.join();
    }

    /// The answer of the next rewarded show; NotReady also reports the video unavailable now.
    void QueueAnswer(Answer answer)
    {
        m_answers.push_back(answer);
        if (answer == Answer::NotReady)
            Fire([](engine::AdSdkEvents& e) { e.rewardedVideoAvailabilityChanged.Raise(false); });
    }
    /// The answers given, one per rewarded show.
    const std::vector<Answer>& Given() const { return m_given; }

    std::vector<std::string> Calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    void ClearCalls()
    {
        std::lock_guard lock(m_mutex);
        m_calls.clear();
    }

    bool interstitialReady = false;
    Answer defaultAnswer = Answer::Completed;
    /// Seconds of the engine's real clock between a rewarded show and its end.
    float answerSeconds = 1.f;
    /// Reports the video available again after each close (as a network that keeps loading does).
    bool reloadAfterClose = true;

  private:
    void Record(std::string call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    void Later(std::function<void(engine::AdSdkEvents&)> raise)
    {
        m_later.push_back({engine::Time::RealtimeSinceStartupAsDouble() + answerSeconds, std::move(raise)});
    }
    void Tick()
    {
        const double now = engine::Time::RealtimeSinceStartupAsDouble();
        while (!m_later.empty() && m_later.front().first <= now)
        {
            auto raise = std::move(m_later.front().second);
            m_later.pop_front();
            Fire(raise);
            if (reloadAfterClose && (m_answers.empty() || m_answers.front() != Answer::NotReady))
                Fire([](engine::AdSdkEvents& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
        }
    }

    int m_hook = 0;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::deque<Answer> m_answers;
    std::vector<Answer> m_given;
    std::deque<std::pair<double, std::function<void(engine::AdSdkEvents&)>>> m_later;
};

} // namespace testsupport
