/*
 * The tests check the review client's two-step flow, in which a request yields information that a
 * launch then spends. Both calls return an operation that is completed by the next world step, so
 * each test steps once before reading results. Outcomes and call counts are static and shared by
 * all clients, which is why the fixture resets them.
 */
#include "engine/store/InAppReview.h"

#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace
{
class InAppReviewTest : public ::testing::Test
{
  protected:
    // Resetting before and after keeps forced outcomes and counts from leaking into or out of a
    // test, even if one ends early on a failed assertion.
    InAppReviewTest() { engine::InAppReview::ResetForTests(); }
    ~InAppReviewTest() override { engine::InAppReview::ResetForTests(); }
    engine::testing::World world;
};

TEST_F(InAppReviewTest, RequestAndLaunchAnswerOnTheNextFrame)
{
    engine::InAppReview client;
    const auto request = client.RequestReviewFlow();
    EXPECT_FALSE(request->IsDone());
    world.Step();
    // Asserted rather than expected, because the launch below needs the result of a successful
    // request.
    ASSERT_TRUE(request->IsSuccessful());
    EXPECT_NE(request->Result().requestId, 0u);

    const auto launch = client.LaunchReviewFlow(request->Result());
    EXPECT_FALSE(launch->IsDone());
    world.Step();
    EXPECT_TRUE(launch->IsSuccessful());
    EXPECT_EQ(engine::InAppReview::RequestCount(), 1);
    EXPECT_EQ(engine::InAppReview::LaunchCount(), 1);
}

TEST_F(InAppReviewTest, OutcomesFollowTheSettings)
{
    engine::InAppReview client;
    engine::InAppReview::SetRequestOutcome(engine::ReviewErrorCode::StoreNotFound);
    const auto failed = client.RequestReviewFlow();
    world.Step();
    EXPECT_TRUE(failed->IsDone());
    EXPECT_EQ(failed->Error(), engine::ReviewErrorCode::StoreNotFound);
    // A failed request still has a readable result, but its id is 0, which the first test rules
    // out for a success.
    EXPECT_EQ(failed->Result().requestId, 0u);

    // The request must succeed again; otherwise the launch would lack valid information and could
    // not show the forced InternalError.
    engine::InAppReview::SetRequestOutcome(engine::ReviewErrorCode::NoError);
    engine::InAppReview::SetLaunchOutcome(engine::ReviewErrorCode::InternalError);
    const auto request = client.RequestReviewFlow();
    world.Step();
    const auto launch = client.LaunchReviewFlow(request->Result());
    world.Step();
    EXPECT_EQ(launch->Error(), engine::ReviewErrorCode::InternalError);
}

TEST_F(InAppReviewTest, LaunchNeedsInformationOfASuccessfulRequestUsedOnce)
{
    engine::InAppReview client;
    // Default information belongs to no request, so this launch is refused.
    const auto unknown = client.LaunchReviewFlow({});
    const auto request = client.RequestReviewFlow();
    world.Step();
    const auto first = client.LaunchReviewFlow(request->Result());
    // Reuses the information while the first launch is still unanswered; one request pays for one
    // launch only.
    const auto second = client.LaunchReviewFlow(request->Result());
    world.Step();
    EXPECT_EQ(unknown->Error(), engine::ReviewErrorCode::InvalidRequest);
    EXPECT_TRUE(first->IsSuccessful());
    EXPECT_EQ(second->Error(), engine::ReviewErrorCode::InvalidRequest);
}

TEST(InAppReviewNames, EveryCodeHasItsMemberName)
{
    // The table is kept by hand, so a new code is checked only once it has a row here.
    const std::pair<engine::ReviewErrorCode, const char*> rows[] = {
        {engine::ReviewErrorCode::NoError, "NoError"},
        {engine::ReviewErrorCode::StoreNotFound, "StoreNotFound"},
        {engine::ReviewErrorCode::InvalidRequest, "InvalidRequest"},
        {engine::ReviewErrorCode::InternalError, "InternalError"},
        {engine::ReviewErrorCode::NetworkError, "NetworkError"}};
    for (const auto& [code, name] : rows)
        EXPECT_EQ(engine::InAppReview::ErrorName(code), name);
}
} // namespace
