#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

/// How a web request ended.
enum class WebRequestResult
{
    InProgress = 0,      ///< not sent yet, or still running
    Success = 1,         ///< an answer with a status below 400
    ConnectionError = 2, ///< no answer: name lookup, connection, time-out, abort
    ProtocolError = 3,   ///< an answer with a status of 400 or more
};

/// One polled HTTP(S) GET or HEAD. Create it, set headers and time-outs, Send, then read IsDone once per
/// frame: all transfers advance together, without blocking, at the start of every frame (FrameStage::Input),
/// and results change only then. Dispose (or dropping the last reference) aborts a running transfer.
/// Main thread only.
class WebRequest
{
  public:
    /// Seconds the connection may take unless SetTimeouts says otherwise.
    static constexpr float DefaultConnectTimeout = 10.f;
    /// Seconds the whole transfer may take unless SetTimeouts says otherwise.
    static constexpr float DefaultTotalTimeout = 30.f;

    /// A GET of the address (http or https only), not sent yet.
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// A HEAD of the address (http or https only): the status without a body, not sent yet.
    static std::shared_ptr<WebRequest> Head(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Adds a request header (before Send).
    void SetRequestHeader(std::string name, std::string value);
    /// Connection and whole-transfer limits in seconds of real time (before Send); values not above 0
    /// keep the defaults.
    void SetTimeouts(float connectSeconds, float totalSeconds);
    /// Streams the answer body into the file at path (created or overwritten when the transfer starts)
    /// instead of keeping it in memory (before Send); Bytes stays empty. A file that cannot be opened
    /// ends the request as a ConnectionError.
    void SetBodyFile(std::string path);
    /// Runs once on the main thread when the transfer ends by itself (not after Dispose or an engine
    /// reset), after the outcome is readable (before Send).
    void SetOnDone(std::function<void()> onDone);
    /// Starts the transfer. A second call, or a call after Dispose, does nothing.
    void Send();
    /// Aborts a running transfer (it ends as a ConnectionError "Request aborted") and frees its
    /// resources; the results read so far stay readable.
    void Dispose();

    /// The address given to Get.
    const std::string& Url() const { return m_url; }
    /// True once the transfer has ended (or was aborted).
    bool IsDone() const { return m_done; }
    /// How it ended; InProgress until done.
    WebRequestResult Result() const { return m_result; }
    /// The HTTP status of the answer; 0 without one.
    long ResponseCode() const { return m_status; }
    /// The answer body as text (the bytes as they came).
    std::string Text() const { return std::string(m_body.begin(), m_body.end()); }
    /// The answer body.
    const std::vector<uint8_t>& Bytes() const { return m_body; }
    /// The headers of the last answer (a redirect's headers are dropped), names as sent.
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const
    {
        return m_responseHeaders;
    }
    /// The value of a response header, names compared without case; empty when absent.
    std::string ResponseHeader(const std::string& name) const;
    /// The last status line ("HTTP/1.1 404 Not Found"); empty without an answer.
    const std::string& StatusLine() const { return m_statusLine; }
    /// The file the body was streamed into; empty unless SetBodyFile was used.
    const std::string& BodyFile() const { return m_bodyFile; }
    /// Why it failed: the transfer library's message, "HTTP/1.1 404 Not Found"-style status text
    /// for a protocol error; empty on success.
    const std::string& Error() const { return m_error; }

    /// Transfer side (engine/src/net): fills in the outcome.
    struct Internal;

  private:
    explicit WebRequest(std::string url);
    void FinishEarly();
    friend struct Internal;

    std::string m_url;
    bool m_head = false;
    std::vector<std::pair<std::string, std::string>> m_headers;
    float m_connectTimeout = DefaultConnectTimeout;
    float m_totalTimeout = DefaultTotalTimeout;
    bool m_sent = false;
    bool m_done = false;
    bool m_disposed = false;
    WebRequestResult m_result = WebRequestResult::InProgress;
    long m_status = 0;
    std::vector<uint8_t> m_body;
    std::string m_error;
    std::string m_statusLine;
    std::vector<std::pair<std::string, std::string>> m_responseHeaders;
    std::string m_bodyFile;
    std::FILE* m_bodyStream = nullptr;
    bool m_bodyWriteFailed = false;
    std::function<void()> m_onDone;
    std::array<char, 256> m_errorBuffer{};
    void* m_transfer = nullptr;   // the transfer library's handle while running
    void* m_headerList = nullptr; // its request header list while running
};

/// The shared transfer engine behind WebRequest.
class WebRequests
{
  public:
    /// Number of transfers running (diagnostics and tests).
    static size_t RunningCount();
    /// Aborts every running transfer (engine reset, quit); also turns WaitEachFrame off.
    static void Reset();
    /// With true, each frame start waits until every running transfer has ended (each within its
    /// own time-outs), so a result arrives in the frame after its Send however fast the frames run
    /// and however slow the network: runs on the virtual clock then see the same frames every time.
    /// Off by default (tests step frames while a transfer is still running).
    static void SetWaitEachFrame(bool wait);
};

} // namespace engine
