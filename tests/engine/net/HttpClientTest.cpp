/*
 * Checks the HTTP client against a server on the loopback address: status texts, address rewriting
 * and what a finished Get hands back. A test scripts an answer for a path, starts a Get, then
 * steps the world until the task completes, because a transfer finishes during a frame and not
 * inside the call. An answer with an error status such as 500 still counts as received. Without an
 * answer the status is 0 and the error text is filled.
 */
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/testing/World.h"

#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace engine;
using testsupport::LoopbackServer;

namespace
{
class HttpClientTest : public ::testing::Test
{
  protected:
    // The bound only keeps a broken transfer from hanging the suite.
    void StepUntilDone(const Task<HttpResponse>& task)
    {
        // The steady clock keeps a change of the system time from shortening or stretching the ten
        // seconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < until)
            world.Step();
        ASSERT_TRUE(task.IsCompleted());
    }

    engine::testing::World world;
    LoopbackServer server;
};

TEST(HttpStatusTest, NamesAndPhrasesComeFromOneTable)
{
    struct Row
    {
        int status;
        const char* name;
        const char* phrase;
    };
    // A status without an entry, such as 299, gets its number as the name and an empty phrase.
    const Row rows[] = {{200, "OK", "OK"},
                        {304, "NotModified", "Not Modified"},
                        {302, "Found", "Found"},
                        {404, "NotFound", "Not Found"},
                        {500, "InternalServerError", "Internal Server Error"},
                        {503, "ServiceUnavailable", "Service Unavailable"},
                        {299, "299", ""}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(HttpClient::StatusName(row.status), row.name);
        EXPECT_EQ(HttpClient::ReasonPhrase(row.status), row.phrase);
    }
}

TEST(HttpClientResolveTest, TheBaseAddressReplacesSchemeAndHost)
{
    HttpClient client;
    // With no base address set, the URL comes back unchanged.
    EXPECT_EQ(client.Resolve("https://ip.example/json/"), "https://ip.example/json/");
    client.SetBaseAddress("http://127.0.0.1:8080/");
    // Path and query are kept. The base ends in a slash and the path begins with one, yet the
    // result holds just one between port and "json".
    EXPECT_EQ(client.Resolve("https://ip.example/json/"), "http://127.0.0.1:8080/json/");
    EXPECT_EQ(client.Resolve("https://cdn.example/a/b.mp4?x=1"), "http://127.0.0.1:8080/a/b.mp4?x=1");
    // A URL without a path asks for the root, so the result still ends in a slash.
    EXPECT_EQ(client.Resolve("https://host.example"), "http://127.0.0.1:8080/");
    EXPECT_EQ(client.Resolve("/config.json"), "http://127.0.0.1:8080/config.json");
}

TEST_F(HttpClientTest, AnAnswerCarriesStatusNameDescriptionHeadersAndBody)
{
    server.Script("/clip", {200, "body", "text/plain", {{"ETag", "\"v1\""}}});
    HttpClient client;
    const auto task = client.Get(server.Url("/clip"), {{"If-None-Match", "\"v0\""}});
    EXPECT_FALSE(task.IsCompleted()) << "completion comes at a frame start, never inside the call";
    StepUntilDone(task);
    const HttpResponse& response = task.Result();
    EXPECT_TRUE(response.received);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.statusName, "OK");
    EXPECT_EQ(response.description, "OK");
    // The server sends "ETag" and the lookup asks for "etag": header names match whatever their
    // case.
    EXPECT_EQ(response.Header("etag"), "\"v1\"");
    EXPECT_EQ(response.body, "body");
    // Fatal, because the next line indexes the first request.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Header("If-None-Match"), "\"v0\"");
}

TEST_F(HttpClientTest, ErrorStatusesAreAnswersWithTheirPhrase)
{
    server.Script("/broken", {500, "oops"});
    HttpClient client;
    const auto task = client.Get(server.Url("/broken"));
    StepUntilDone(task);
    EXPECT_TRUE(task.Result().received);
    EXPECT_EQ(task.Result().statusName, "InternalServerError");
    EXPECT_EQ(task.Result().description, "Internal Server Error");
    // The error text is for transfers that got no answer, so a 500 leaves it empty.
    EXPECT_TRUE(task.Result().error.empty());
}

TEST_F(HttpClientTest, ABodyCanBeStreamedIntoAFile)
{
    // The length is given because the data begins with a zero byte, which would otherwise end the
    // string at once: 2 + 5 + 1 = 8 bytes.
    const std::string bytes("\x00\x01video\xff", 8);
    server.Script("/clip.mp4", {200, bytes, "video/mp4"});
    const std::string file = FileSystem::Join(Application::TemporaryCachePath(), "http-client-body.bin");
    HttpClient client;
    const auto task = client.Get(server.Url("/clip.mp4"), {}, file);
    StepUntilDone(task);
    // With a target file the bytes go there and the body in memory stays empty.
    EXPECT_EQ(task.Result().bodyFile, file);
    EXPECT_TRUE(task.Result().body.empty());
    std::string written;
    ASSERT_TRUE(FileSystem::ReadTextFile(file, written));
    EXPECT_EQ(written, bytes);
    FileSystem::Remove(file);
}

TEST_F(HttpClientTest, NoAnswerIsReportedAsNotReceived)
{
    HttpClient client;
    client.SetTimeouts(2.f, 2.f);
    // Both tasks start before a frame is stepped, so a refused connection and a refused scheme are
    // in progress together.
    const auto refused = client.Get("http://127.0.0.1:1/nothing");
    const auto badScheme = client.Get("file:///etc/passwd");
    StepUntilDone(refused);
    StepUntilDone(badScheme);
    for (const auto* task : {&refused, &badScheme})
    {
        EXPECT_FALSE(task->Result().received);
        EXPECT_EQ(task->Result().status, 0);
        EXPECT_FALSE(task->Result().error.empty());
    }
}
} // namespace
