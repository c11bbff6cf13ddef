#pragma once

#include <memory>
#include <string>

namespace engine
{

/// A web request over HTTP(S) run on a worker thread; the answer is handed to the main thread at the
/// start of a frame (see Engine.h), so IsDone and the results change only between frames. Main thread
/// only. Destroying a request that is still running aborts it and waits for its worker.
class WebRequest
{
  public:
    /// How a finished request ended.
    enum class Result
    {
        InProgress,      ///< not finished yet
        Success,         ///< an answer with a status below 400
        ConnectionError, ///< no answer: refused, unreachable, timed out or aborted
        ProtocolError    ///< an answer with a status of 400 or more
    };

    /// A HEAD request (no body is read).
    static std::unique_ptr<WebRequest> Head(std::string url);
    /// A GET request (the body is kept as text).
    static std::unique_ptr<WebRequest> Get(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Whole seconds the transfer may take before it fails as a connection error; 0 (the default)
    /// means no limit. Negative values count as 0. Set before Send.
    int Timeout() const { return m_timeout; }
    void SetTimeout(int seconds) { m_timeout = seconds < 0 ? 0 : seconds; }
    /// Starts the transfer; a second call is ignored.
    void Send();

    /// True once the answer (or the failure) reached the main thread.
    bool IsDone() const;
    /// The outcome; InProgress until done.
    Result GetResult() const;
    /// The final HTTP status (0 without an answer).
    long ResponseCode() const;
    /// A text for a failure (empty on success).
    std::string Error() const;
    /// The body of a GET answer.
    std::string Text() const;
    /// The address asked for.
    const std::string& Url() const { return m_url; }

    /// Shared between the request and its worker; engine internals only.
    struct State;

  private:
    WebRequest(std::string url, bool head);

    std::string m_url;
    bool m_head = true;
    int m_timeout = 0;
    std::shared_ptr<State> m_state;
};

} // namespace engine
