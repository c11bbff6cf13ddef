#pragma once

#include "services/ads/AbstractMediation.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

/// Stand-in ad-network client of a build without an ad network: it records every rewarded request and
/// answers it as its setting says, after a short stretch of real time, on the main thread. Tests queue
/// the answer of each next request.
class DesktopMediation : public AbstractMediation
{
  public:
    /// How a rewarded request is answered.
    enum class RewardedAnswer
    {
        Completed,           ///< shown, rewarded, then closed
        NotReady,            ///< no video is ready: the request is refused before it starts
        ClosedWithoutReward, ///< shown and closed before its reward
        CannotShow,          ///< ready, but the display fails
    };

    /// The answer and delay of requests for which no answer is queued.
    struct Setting
    {
        RewardedAnswer answer = RewardedAnswer::Completed;
        /// Seconds of real time between the show request and the video's closing.
        float seconds = 1.5f;
    };

    void Initialize(std::function<void()> onSdkInitialized, bool supportInterstitial,
                    bool supportBanner) override;
    void OnApplicationPause(bool pause) override;
    /// False when the next answer is NotReady.
    bool IsRewardedAvailable() const override;
    void ShowRewarded() override;
    /// The stand-in interstitial is loaded unless a test unloads it, and shows nothing.
    bool IsInterstitialAvaliable() const override { return m_interstitialLoaded; }
    void ShowInterstitial(const std::string& placement) override;

    /// Loads or unloads the stand-in interstitial (tests).
    void SetInterstitialLoaded(bool loaded) { m_interstitialLoaded = loaded; }
    /// The placements of the interstitials asked to show, in order.
    const std::vector<std::string>& Interstitials() const { return m_interstitials; }

    /// Queues the answer of the next rewarded request (tests).
    void QueueAnswer(RewardedAnswer answer);
    /// The answers given so far, one per ShowRewarded, in order.
    const std::vector<RewardedAnswer>& Requests() const { return m_requests; }
    /// "Completed", "NotReady", ...
    static std::string AnswerName(RewardedAnswer answer);

    /// The setting of every stand-in client (a process-wide switch of the desktop build).
    static Setting& Settings();

  private:
    RewardedAnswer NextAnswer() const;

    std::deque<RewardedAnswer> m_queued;
    std::vector<RewardedAnswer> m_requests;
    bool m_interstitialLoaded = true;
    std::vector<std::string> m_interstitials;
};
