/*
 * Sends HTTP requests to a server inside the test process and checks result, status code, body and
 * error text. The server listens on its own thread, while finished requests are handed over as the
 * test thread steps the world. A test therefore sends, steps until the request is done and then
 * reads the outcome; without steps a request would stay unfinished.
 */
#include "engine/platform/WebRequest.h"
#include "engine/testing/World.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace engine;

namespace
{
// A loopback server on a free port, stopped when the test ends.
struct LoopbackServer
{
    httplib::Server server;
    int port = 0;
    std::thread thread;

    LoopbackServer()
    {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& r)
                   { r.set_content("hello", "text/plain"); });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        server.Get("/slow",
                   [](const httplib::Request&, httplib::Response& r)
                   {
                       // Longer than the one-second timeout set by the test, so the client gives
                       // up before this answer is sent.
                       std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                       r.set_content("late", "text/plain");
                   });
        // Binding comes before the thread starts, so the port is known here and Url can use it
        // without synchronisation.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() only reaches a running loop, so wait for it.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer()
    {
        // The thread sits in the listen loop until stop ends it, so joining first would wait
        // forever. Skipping the join would terminate the process when the thread object is
        // destroyed.
        server.stop();
        thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

// Steps frames until the request is done (the answer arrives through the main-thread queue).
void RunUntilDone(engine::testing::World& world, const WebRequest& request)
{
    // The cap allows at least 2000 x 2 ms = 4 s, well above the one-second timeout. Reaching it is
    // not reported here; the caller's checks then fail on the unfinished request.
    for (int i = 0; i < 2000 && !request.IsDone(); ++i)
    {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
} // namespace

TEST(WebRequestTest, OutcomesOfHeadAndGet)
{
    engine::testing::World world;
    LoopbackServer server;

    auto ok = WebRequest::Head(server.Url("/ok"));
    ok->Send();
    // Even if the server has already answered, no frame has been stepped yet, so the request
    // cannot be done.
    EXPECT_FALSE(ok->IsDone());
    RunUntilDone(world, *ok);
    EXPECT_EQ(ok->GetResult(), WebRequest::Result::Success);
    EXPECT_EQ(ok->ResponseCode(), 200);
    EXPECT_EQ(ok->Text(), "") << "HEAD reads no body";

    auto get = WebRequest::Get(server.Url("/ok"));
    get->Send();
    RunUntilDone(world, *get);
    EXPECT_EQ(get->Text(), "hello");

    auto missing = WebRequest::Head(server.Url("/missing"));
    missing->Send();
    RunUntilDone(world, *missing);
    EXPECT_EQ(missing->GetResult(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(missing->ResponseCode(), 404);

    auto timedOut = WebRequest::Get(server.Url("/slow"));
    timedOut->SetTimeout(1);
    timedOut->Send();
    RunUntilDone(world, *timedOut);
    EXPECT_EQ(timedOut->GetResult(), WebRequest::Result::ConnectionError);
    // No response arrived in time, so there is no status code to report, unlike the 404 above,
    // where the server did answer.
    EXPECT_EQ(timedOut->ResponseCode(), 0);
    EXPECT_FALSE(timedOut->Error().empty());
}

TEST(WebRequestTest, RefusedConnectionAndDestroyWhileRunning)
{
    engine::testing::World world;
    int port = 0;
    {
        // The server lives just long enough to obtain a port number. Once it is gone nothing
        // listens there, so the connection is refused.
        LoopbackServer closed;
        port = closed.port;
    }
    auto refused = WebRequest::Head("http://127.0.0.1:" + std::to_string(port) + "/ok");
    refused->Send();
    RunUntilDone(world, *refused);
    EXPECT_EQ(refused->GetResult(), WebRequest::Result::ConnectionError);

    LoopbackServer server;
    auto pending = WebRequest::Get(server.Url("/slow"));
    pending->Send();
    pending.reset(); // aborts and joins its worker; the queued answer finds nothing to fill
    // Gives the main-thread queue a chance to run after the request is destroyed. There is no
    // expectation: the test passes if this step does not touch the dead object.
    world.Step();
}
