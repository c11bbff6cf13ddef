#pragma once

#include "engine/time/CompletionSource.h"

#include <string>
#include <utility>
#include <vector>

namespace engine
{

/// Header lines of a request or an answer: name and value in sending order.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// The outcome of one HttpClient request.
struct HttpResponse
{
    /// True when an HTTP answer came (any status); false when none did (name lookup, connection,
    /// time-out, a body file that could not be written).
    bool received = false;
    /// The HTTP status; 0 without an answer.
    int status = 0;
    /// The status's name as log lines show it ("OK", "NotModified", "NotFound"); the number as text
    /// for a status the table does not know.
    std::string statusName;
    /// The answer's reason phrase ("Not Modified"), the standard one when the answer sent none.
    std::string description;
    /// The answer's headers.
    HttpHeaders headers;
    /// The body as text when it was not streamed to a file.
    std::string body;
    /// The file the body was streamed into (the request's bodyFile), empty otherwise.
    std::string bodyFile;
    /// Why no answer came; empty when one did.
    std::string error;

    /// A header's value, names compared without case; empty when absent.
    std::string Header(const std::string& name) const;
};

/// Asynchronous HTTP(S) GETs over the engine's one transfer engine (WebRequest): the task completes on
/// the main thread at a frame start. Every request has a connection and a whole-transfer limit. Only
/// http and https are allowed. A client is a small value; copies share nothing.
class HttpClient
{
  public:
    /// Seconds a connection may take.
    static constexpr float DefaultConnectTimeout = 10.f;
    /// Seconds a whole transfer may take (videos included).
    static constexpr float DefaultTotalTimeout = 60.f;

    /// When not empty ("http://127.0.0.1:8080"), replaces the scheme and host of every absolute address
    /// and prefixes every address that starts with "/" (tests point a client at a loopback server).
    void SetBaseAddress(std::string baseAddress) { m_baseAddress = std::move(baseAddress); }
    const std::string& BaseAddress() const { return m_baseAddress; }
    /// Connection and whole-transfer limits in seconds of real time; values not above 0 keep the
    /// defaults.
    void SetTimeouts(float connectSeconds, float totalSeconds);

    /// The address a request for url goes to, the base address applied.
    std::string Resolve(const std::string& url) const;
    /// Starts a GET at once. With bodyFile the body is streamed into that file (created or overwritten)
    /// instead of being kept as text. The task always completes (never with an exception).
    Task<HttpResponse> Get(const std::string& url, HttpHeaders headers = {}, std::string bodyFile = {}) const;

    /// The name of a status as log lines show it ("InternalServerError"); the number as text when unknown.
    static std::string StatusName(int status);
    /// The standard reason phrase of a status ("Internal Server Error"); empty when unknown.
    static std::string ReasonPhrase(int status);

  private:
    std::string m_baseAddress;
    float m_connectTimeout = DefaultConnectTimeout;
    float m_totalTimeout = DefaultTotalTimeout;
};

} // namespace engine
