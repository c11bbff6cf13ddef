#pragma once

// A scripted HTTP server on an ephemeral 127.0.0.1 port for tests; nothing reaches the internet.
// Each path answers with its script (status, headers, body, a delay, or a stall that holds the answer
// until Release or the server stops); unscripted paths answer 404. Every request is recorded.

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport
{

class LoopbackServer
{
  public:
    struct Reply
    {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::vector<std::pair<std::string, std::string>> headers;
        std::chrono::milliseconds delay{0};
        bool stall = false; ///< hold the answer until Release() or the server stops
    };

    struct Request
    {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> headers;
        std::string Header(const std::string& name) const
        {
            // Header names compare without case, as HTTP says.
            for (const auto& [key, value] : headers)
                if (Lower(key) == Lower(name))
                    return value;
            return {};
        }
    };

    LoopbackServer()
    {
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response)
                     { Answer(request, response); });
        // One request per connection: a kept-alive connection would hold stop() for its whole time-out.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Stop only works once the accept loop runs; the socket already listens, so nothing is lost.
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackServer()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_stopping = true;
        }
        m_released.notify_all();
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Scripts the answer of one path ("/region").
    void Script(const std::string& path, Reply reply)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_replies[path] = std::move(reply);
    }
    /// Lets stalled answers go.
    void Release()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_releasedFlag = true;
        }
        m_released.notify_all();
    }
    /// "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int Port() const { return m_port; }
    /// The requests received so far, in order.
    std::vector<Request> Requests() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_requests;
    }

  private:
    static std::string Lower(std::string text)
    {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    void Answer(const httplib::Request& request, httplib::Response& response)
    {
        Reply reply;
        bool scripted = false;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_requests.push_back(
                {request.method, request.path, {request.headers.begin(), request.headers.end()}});
            if (auto it = m_replies.find(request.path); it != m_replies.end())
            {
                reply = it->second;
                scripted = true;
            }
        }
        if (!scripted)
        {
            response.status = 404;
            response.set_content("not scripted", "text/plain");
            return;
        }
        if (reply.stall)
        {
            std::unique_lock<std::mutex> guard(m_lock);
            m_released.wait(guard, [this] { return m_releasedFlag || m_stopping; });
        }
        if (reply.delay.count() > 0)
            std::this_thread::sleep_for(reply.delay);
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            response.set_header(name, value);
        response.set_content(reply.body, reply.contentType.c_str());
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::condition_variable m_released;
    bool m_releasedFlag = false;
    bool m_stopping = false;
    std::map<std::string, Reply> m_replies;
    std::vector<Request> m_requests;
};

} // namespace testsupport
