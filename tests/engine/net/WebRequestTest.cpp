/*
 * Exercises web requests against a loopback server, from sending to success, protocol error,
 * connection error or abort. A request is created, configured and sent, then stays in progress
 * until a stepped frame picks up its outcome; Dispose, dropping the last reference and a reset end
 * it without a frame. The running count and the wait-each-frame switch belong to all requests
 * together, so tests check that the count returns to zero and that a reset restores the switch. A
 * status outside success is a protocol error that keeps its body, while a missing answer is a
 * connection error with code 0.
 */
#include "engine/net/WebRequest.h"
#include "engine/testing/World.h"

#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

using namespace engine;
using testsupport::LoopbackServer;

namespace
{
class WebRequestTest : public ::testing::Test
{
  protected:
    // Steps frames until the request is done; the bound only keeps a broken transfer from hanging the
    // suite, it measures nothing.
    int StepUntilDone(const WebRequest& request, std::chrono::seconds bound = std::chrono::seconds(10))
    {
        const auto until = std::chrono::steady_clock::now() + bound;
        int frames = 0;
        // If the bound passes first, the loop ends with the request unfinished and no failure is
        // raised here, so the caller's own checks have to catch it.
        while (!request.IsDone() && std::chrono::steady_clock::now() < until)
        {
            world.Step();
            ++frames;
        }
        return frames;
    }

    // Members are destroyed in reverse order: the server goes first, then the world.
    engine::testing::World world;
    LoopbackServer server;
};

// One row of the status table: the status the server sends and what the request must make of it.
struct AnswerCase
{
    const char* name;
    int status;
    WebRequestResult result;
    // Whether the error text must be empty, as it is for 200 and 203 but not for 404 and 503.
    bool errorEmpty;
    // Printed by name, so the discovered test names stay the same from build to build.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class WebRequestAnswerTest : public WebRequestTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(WebRequestAnswerTest, StatusDecidesTheResultAndTheBodyIsKept)
{
    const AnswerCase& c = GetParam();
    // The same body goes out with every status, so an error answer that lost its body would show
    // up.
    server.Script("/answer", {c.status, "{\"dialogType\":\"gdpr\"}"});
    auto request = WebRequest::Get(server.Url("/answer"));
    request->Send();
    StepUntilDone(*request);

    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), c.result);
    EXPECT_EQ(request->ResponseCode(), c.status);
    EXPECT_EQ(request->Text(), "{\"dialogType\":\"gdpr\"}");
    EXPECT_EQ(request->Bytes().size(), request->Text().size());
    // Compares two booleans, so the wording of the error stays free; the text is printed when they
    // differ.
    EXPECT_EQ(request->Error().empty(), c.errorEmpty) << request->Error();
}

// The last argument turns each row's name into the test's suffix, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Statuses, WebRequestAnswerTest,
    ::testing::Values(AnswerCase{"Ok", 200, WebRequestResult::Success, true},
                      AnswerCase{"NonAuthoritative", 203, WebRequestResult::Success, true},
                      AnswerCase{"ClientError", 404, WebRequestResult::ProtocolError, false},
                      AnswerCase{"ServerError", 503, WebRequestResult::ProtocolError, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, HeadAsksForTheStatusWithoutABody)
{
    // Both answers are scripted with a body, which makes the empty text below a result of HEAD and
    // not of the script.
    server.Script("/ok", {200, "hello"});
    server.Script("/missing", {404, "gone"});
    auto ok = WebRequest::Head(server.Url("/ok"));
    auto missing = WebRequest::Head(server.Url("/missing"));
    ok->Send();
    missing->Send();
    StepUntilDone(*ok);
    StepUntilDone(*missing);
    EXPECT_EQ(ok->Result(), WebRequestResult::Success);
    EXPECT_EQ(ok->ResponseCode(), 200);
    EXPECT_TRUE(ok->Text().empty());
    EXPECT_EQ(missing->Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(missing->ResponseCode(), 404);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Both requests are HEAD, so it does not matter which of them reached the server first.
    EXPECT_EQ(requests[0].method, "HEAD");
}

TEST_F(WebRequestTest, ResultsChangeOnlyInTheFrameLoopAndHeadersAreSent)
{
    server.Script("/h", {200, "ok"});
    auto request = WebRequest::Get(server.Url("/h"));
    request->SetRequestHeader("X-Game", "craftball");
    request->Send();
    // Even a loopback answer waits for the next frame's transfer step.
    EXPECT_FALSE(request->IsDone());
    // The request counts as running from Send on, before any frame has been stepped.
    EXPECT_EQ(request->Result(), WebRequestResult::InProgress);
    EXPECT_EQ(WebRequests::RunningCount(), 1u);
    // At least one frame is certain, since the request was not done a moment ago.
    EXPECT_GE(StepUntilDone(*request), 1);
    EXPECT_EQ(WebRequests::RunningCount(), 0u);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/h");
    EXPECT_EQ(requests[0].Header("X-Game"), "craftball");
}

TEST_F(WebRequestTest, NoListenerIsAConnectionError)
{
    // A server is started only to learn a port that was free. Once the inner scope destroys it,
    // nothing listens there and the connection has to fail.
    int closedPort = 0;
    {
        LoopbackServer gone;
        closedPort = gone.Port();
    }
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/x");
    request->Send();
    StepUntilDone(*request);
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(WebRequestTest, TheTotalTimeOutEndsAStalledAnswer)
{
    server.Script("/stall", {.status = 200, .body = "late", .stall = true});
    auto request = WebRequest::Get(server.Url("/stall"));
    // The shorter bound of 0.3 s must end the transfer, far inside the helper's 10 s, so a request
    // that ignored it would be caught by the checks below.
    request->SetTimeouts(1.f, 0.3f);
    request->Send();
    StepUntilDone(*request);
    server.Release();
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
}

TEST_F(WebRequestTest, DisposeAbortsARunningTransfer)
{
    server.Script("/stall", {.status = 200, .body = "late", .stall = true});
    auto request = WebRequest::Get(server.Url("/stall"));
    request->Send();
    // A few frames let the transfer get going, so that Dispose meets one in progress.
    world.Step(3);
    request->Dispose();
    // The held answer is let go after the abort, and the three frames further down give it the
    // chance to arrive and wrongly change the result.
    server.Release();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(WebRequests::RunningCount(), 0u);
    world.Step(3);
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError) << "nothing arrives after the abort";
    request->Send();
    EXPECT_EQ(WebRequests::RunningCount(), 0u) << "a disposed request is not sent again";
}

TEST_F(WebRequestTest, OtherProtocolsAreRefused)
{
    auto request = WebRequest::Get("file:///etc/hostname");
    request->Send();
    StepUntilDone(*request);
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(request->Text().empty());
}

TEST_F(WebRequestTest, DroppingTheLastReferenceAbortsAndAWorldResetEndsTheRest)
{
    server.Script("/stall", {.status = 200, .body = "late", .stall = true});
    {
        // The inner scope holds the sole reference. Leaving it must end the transfer at once, as
        // the count is read without another frame.
        auto dropped = WebRequest::Get(server.Url("/stall"));
        dropped->Send();
        world.Step();
    }
    EXPECT_EQ(WebRequests::RunningCount(), 0u);

    auto kept = WebRequest::Get(server.Url("/stall"));
    kept->Send();
    // The reference is still held here, so it is the reset that ends the request, again with no
    // frame stepped.
    WebRequests::Reset();
    server.Release();
    EXPECT_TRUE(kept->IsDone());
    EXPECT_EQ(kept->Result(), WebRequestResult::ConnectionError);
}

} // namespace

namespace
{
TEST_F(WebRequestTest, WaitingEachFrameEndsEveryTransferInTheNextFrameUntilAReset)
{
    server.Script("/slow", {.status = 200, .body = "late", .delay = std::chrono::milliseconds(300)});
    server.Script("/stall", {.status = 200, .body = "never", .stall = true});
    // Must come before the step: from here a frame blocks until its running transfers have ended,
    // by an answer or by a time-out.
    WebRequests::SetWaitEachFrame(true);
    auto slow = WebRequest::Get(server.Url("/slow"));
    auto stalled = WebRequest::Get(server.Url("/stall"));
    // Without a bound of its own the stalled request would hold up the waiting frame, as its
    // answer is not released until after the checks.
    stalled->SetTimeouts(1.f, 0.3f);
    slow->Send();
    stalled->Send();
    EXPECT_FALSE(slow->IsDone());
    // One frame, however long the answers take: the slow one answered, the stalled one timed out.
    world.Step();
    EXPECT_TRUE(slow->IsDone());
    EXPECT_EQ(slow->Result(), WebRequestResult::Success);
    EXPECT_EQ(slow->Text(), "late");
    EXPECT_TRUE(stalled->IsDone());
    EXPECT_EQ(stalled->Result(), WebRequestResult::ConnectionError);
    server.Release();

    // A reset puts back the default: a frame no longer waits for an answer.
    WebRequests::Reset();
    auto later = WebRequest::Get(server.Url("/slow"));
    later->Send();
    // The answer takes 300 ms and this frame does not wait for it, so the request is still open
    // and needs further frames.
    world.Step();
    EXPECT_FALSE(later->IsDone());
    EXPECT_GE(StepUntilDone(*later), 1);
    EXPECT_EQ(later->Result(), WebRequestResult::Success);
}
} // namespace
