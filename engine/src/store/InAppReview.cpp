/*
 * Simulates the store's review flow with outcomes that can be set in advance. A request hands out
 * an id, and a launch is valid only with an id that was granted and not yet used. Both return an
 * operation at once, which is completed in a later frame with the outcome fixed at the time of the
 * call. Settings, counters and granted ids live in one shared state.
 */
#include "engine/store/InAppReview.h"

#include "backends/ReviewStandIn.h"

#include <set>

namespace engine
{
namespace
{
struct ReviewState
{
    ReviewErrorCode requestOutcome = ReviewErrorCode::NoError;
    ReviewErrorCode launchOutcome = ReviewErrorCode::NoError;
    int requests = 0;
    int launches = 0;
    // Starts at 1, because a launch treats id 0 as no request at all.
    uint64_t nextRequestId = 1;
    std::set<uint64_t> granted; // request ids whose information may be launched
};

ReviewState& S()
{
    static ReviewState state;
    return state;
}
} // namespace

void ReviewOperation::Complete(ReviewErrorCode error, ReviewInfo info)
{
    // The first completion wins; later ones change neither the error nor the information.
    if (IsDone())
        return;
    m_error = error;
    // Stored before Finish, which runs the completion callback, so the callback already sees the
    // result. A failure carries no information from the request.
    m_info = error == ReviewErrorCode::NoError ? info : ReviewInfo{};
    SetProgress(1.f);
    Finish();
}

std::shared_ptr<ReviewOperation> InAppReview::RequestReviewFlow()
{
    auto operation = std::make_shared<ReviewOperation>();
    ReviewErrorCode error;
    ReviewInfo info;
    {
        ReviewState& s = S();
        // Counts failed requests too, as the launch counter counts invalid launches.
        ++s.requests;
        error = s.requestOutcome;
        if (error == ReviewErrorCode::NoError)
        {
            info.requestId = s.nextRequestId++;
            s.granted.insert(info.requestId);
        }
    }
    review::AnswerNextFrame(operation, error, info);
    return operation;
}

std::shared_ptr<ReviewOperation> InAppReview::LaunchReviewFlow(const ReviewInfo& info)
{
    auto operation = std::make_shared<ReviewOperation>();
    ReviewErrorCode error;
    {
        ReviewState& s = S();
        ++s.launches;
        // Erasing makes an id good for one launch, even if the set outcome is an error. After a
        // request granted id 1, the first launch with it gets launchOutcome and a second one gets
        // InvalidRequest.
        const bool valid = info.requestId != 0 && s.granted.erase(info.requestId) == 1;
        error = valid ? s.launchOutcome : ReviewErrorCode::InvalidRequest;
    }
    review::AnswerNextFrame(operation, error, {});
    return operation;
}

ReviewErrorCode InAppReview::RequestOutcome()
{
    return S().requestOutcome;
}

void InAppReview::SetRequestOutcome(ReviewErrorCode error)
{
    S().requestOutcome = error;
}

ReviewErrorCode InAppReview::LaunchOutcome()
{
    return S().launchOutcome;
}

void InAppReview::SetLaunchOutcome(ReviewErrorCode error)
{
    S().launchOutcome = error;
}

int InAppReview::RequestCount()
{
    return S().requests;
}

int InAppReview::LaunchCount()
{
    return S().launches;
}

std::string InAppReview::ErrorName(ReviewErrorCode error)
{
    switch (error)
    {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::StoreNotFound:
        return "StoreNotFound";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    case ReviewErrorCode::InternalError:
        return "InternalError";
    case ReviewErrorCode::NetworkError:
        return "NetworkError";
    }
    // Reached only by a value outside the cases above.
    return "Unknown";
}

void InAppReview::ResetForTests()
{
    ReviewState& s = S();
    s.requestOutcome = ReviewErrorCode::NoError;
    s.launchOutcome = ReviewErrorCode::NoError;
    s.requests = 0;
    s.launches = 0;
    // The id counter is not restarted, so information kept from before the reset cannot match an
    // id granted later.
    s.granted.clear();
}

} // namespace engine
