#pragma once

#include "engine/time/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

/// Outcomes of the store's review service.
enum class ReviewErrorCode
{
    NoError = 0,
    StoreNotFound = 1,
    InvalidRequest = 2,
    InternalError = 3,
    NetworkError = 4
};

/// What a successful request hands to the launch of the review card.
struct ReviewInfo
{
    /// Serial of the request that produced it (0: none).
    uint64_t requestId = 0;
};

/// One request or launch of the review service; done a frame or more after it was made.
class ReviewOperation : public AsyncOperation
{
  public:
    /// The outcome; meaningful once IsDone().
    ReviewErrorCode Error() const { return m_error; }
    /// True when done without an error.
    bool IsSuccessful() const { return IsDone() && m_error == ReviewErrorCode::NoError; }
    /// The review information of a successful request (requestId 0 otherwise).
    const ReviewInfo& Result() const { return m_info; }
    /// Service side: records the outcome and finishes the operation.
    void Complete(ReviewErrorCode error, ReviewInfo info);

  private:
    ReviewErrorCode m_error = ReviewErrorCode::NoError;
    ReviewInfo m_info;
};

/// A client of the store's in-app review service. This machine has no store: a stand-in answers each
/// call at the start of the next frame with the outcome the settings below choose. Main thread only.
class InAppReview
{
  public:
    /// Asks for a review flow; the operation holds the review information when it succeeds.
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    /// Shows the review card for information from a successful request; information from no request
    /// (or a failed one) fails with InvalidRequest.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    /// The outcome the stand-in gives requests (NoError unless set).
    static ReviewErrorCode RequestOutcome();
    static void SetRequestOutcome(ReviewErrorCode error);
    /// The outcome the stand-in gives launches of valid information (NoError unless set).
    static ReviewErrorCode LaunchOutcome();
    static void SetLaunchOutcome(ReviewErrorCode error);
    /// Requests made since start or the last reset.
    static int RequestCount();
    /// Launches made since start or the last reset.
    static int LaunchCount();
    /// The member name of an error code ("NoError", "StoreNotFound", ...).
    static std::string ErrorName(ReviewErrorCode error);
    /// Back to the start state: both outcomes NoError, counters 0 (tests).
    static void ResetForTests();
};

} // namespace engine
