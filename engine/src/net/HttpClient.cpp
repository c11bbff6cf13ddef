/*
 * Sends GET requests through WebRequest and reports the outcome as a task. Get resolves the URL
 * against the base address, sets up the request, and sends it last; the done callback then copies
 * the answer into an HttpResponse and completes the task. Failures arrive in the same way, as a
 * response with an error text and received not set. Status names and phrases come from one table
 * shared by the lookups at the end.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/WebRequest.h"

#include <cctype>
#include <memory>

namespace engine
{
namespace
{
struct StatusRow
{
    // The numeric code is the search key. The name has no spaces and the phrase is the readable
    // form; StatusName and ReasonPhrase return one each.
    int status;
    const char* name;
    const char* phrase;
};

// The one table of status names and phrases.
constexpr StatusRow StatusTable[] = {
    {100, "Continue", "Continue"},
    {101, "SwitchingProtocols", "Switching Protocols"},
    {200, "OK", "OK"},
    {201, "Created", "Created"},
    {202, "Accepted", "Accepted"},
    {203, "NonAuthoritativeInformation", "Non-Authoritative Information"},
    {204, "NoContent", "No Content"},
    {205, "ResetContent", "Reset Content"},
    {206, "PartialContent", "Partial Content"},
    {300, "MultipleChoices", "Multiple Choices"},
    {301, "MovedPermanently", "Moved Permanently"},
    {302, "Found", "Found"},
    {303, "SeeOther", "See Other"},
    {304, "NotModified", "Not Modified"},
    {305, "UseProxy", "Use Proxy"},
    {307, "TemporaryRedirect", "Temporary Redirect"},
    {308, "PermanentRedirect", "Permanent Redirect"},
    {400, "BadRequest", "Bad Request"},
    {401, "Unauthorized", "Unauthorized"},
    {402, "PaymentRequired", "Payment Required"},
    {403, "Forbidden", "Forbidden"},
    {404, "NotFound", "Not Found"},
    {405, "MethodNotAllowed", "Method Not Allowed"},
    {406, "NotAcceptable", "Not Acceptable"},
    {407, "ProxyAuthenticationRequired", "Proxy Authentication Required"},
    {408, "RequestTimeout", "Request Timeout"},
    {409, "Conflict", "Conflict"},
    {410, "Gone", "Gone"},
    {411, "LengthRequired", "Length Required"},
    {412, "PreconditionFailed", "Precondition Failed"},
    {413, "RequestEntityTooLarge", "Request Entity Too Large"},
    {414, "RequestUriTooLong", "Request-URI Too Long"},
    {415, "UnsupportedMediaType", "Unsupported Media Type"},
    {416, "RequestedRangeNotSatisfiable", "Requested Range Not Satisfiable"},
    {417, "ExpectationFailed", "Expectation Failed"},
    {426, "UpgradeRequired", "Upgrade Required"},
    {429, "TooManyRequests", "Too Many Requests"},
    {500, "InternalServerError", "Internal Server Error"},
    {501, "NotImplemented", "Not Implemented"},
    {502, "BadGateway", "Bad Gateway"},
    {503, "ServiceUnavailable", "Service Unavailable"},
    {504, "GatewayTimeout", "Gateway Timeout"},
    {505, "HttpVersionNotSupported", "HTTP Version Not Supported"},
};

// The result points into the static table, so it stays valid; a code that isn't listed gives null.
const StatusRow* FindStatus(int status)
{
    for (const StatusRow& row : StatusTable)
        if (row.status == status)
            return &row;
    return nullptr;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "HTTP/1.1 304 Not Modified" -> "Not Modified"; HTTP/2 lines carry no phrase.
std::string PhraseOf(const std::string& statusLine)
{
    const size_t first = statusLine.find(' ');
    if (first == std::string::npos)
        return {};
    // The second space ends the status code. A line such as "HTTP/2 200" has only one, so the
    // phrase is empty and Get falls back to the table.
    const size_t second = statusLine.find(' ', first + 1);
    if (second == std::string::npos)
        return {};
    return statusLine.substr(second + 1);
}
} // namespace

std::string HttpResponse::Header(const std::string& name) const
{
    // Both sides are lowered because header names ignore case. The first match wins, and a missing
    // header looks the same as an empty one.
    const std::string wanted = Lower(name);
    for (const auto& [key, value] : headers)
        if (Lower(key) == wanted)
            return value;
    return {};
}

void HttpClient::SetTimeouts(float connectSeconds, float totalSeconds)
{
    // Zero or negative values keep the earlier timeout, so either one can be changed alone.
    if (connectSeconds > 0.f)
        m_connectTimeout = connectSeconds;
    if (totalSeconds > 0.f)
        m_totalTimeout = totalSeconds;
}

std::string HttpClient::Resolve(const std::string& url) const
{
    if (m_baseAddress.empty())
        return url;
    std::string base = m_baseAddress;
    // Trailing slashes are removed so that joining gives exactly one: "base/" with "/items" or
    // "items" becomes "base/items".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (!url.empty() && url.front() == '/')
        return base + url;
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return base + "/" + url;
    // An absolute URL loses its own scheme and host and keeps only the part from the path on.
    // Searching from scheme + 3 steps over the slashes of "://".
    const size_t path = url.find('/', scheme + 3);
    return base + (path == std::string::npos ? std::string("/") : url.substr(path));
}

Task<HttpResponse> HttpClient::Get(const std::string& url, HttpHeaders headers, std::string bodyFile) const
{
    CompletionSource<HttpResponse> source;
    Task<HttpResponse> task = source.GetTask();
    std::shared_ptr<WebRequest> request = WebRequest::Get(Resolve(url));
    for (auto& [name, value] : headers)
        request->SetRequestHeader(std::move(name), std::move(value));
    request->SetTimeouts(m_connectTimeout, m_totalTimeout);
    if (!bodyFile.empty())
        request->SetBodyFile(bodyFile);
    // The continuation holds the request until it runs; the transfer drops it unrun on an abort.
    request->SetOnDone(
        [source, request]() mutable
        {
            // A status such as 404 still counts as an answer. Only a connection error or a missing
            // code takes the error branch.
            HttpResponse response;
            const bool answered =
                request->ResponseCode() > 0 && request->Result() != WebRequestResult::ConnectionError;
            if (answered)
            {
                response.received = true;
                response.status = static_cast<int>(request->ResponseCode());
                response.statusName = HttpClient::StatusName(response.status);
                response.description = PhraseOf(request->StatusLine());
                if (response.description.empty())
                    response.description = HttpClient::ReasonPhrase(response.status);
                response.headers = request->ResponseHeaders();
                response.bodyFile = request->BodyFile();
                // The body is given either as a file name or as text, so text is copied only when
                // no file was used.
                if (response.bodyFile.empty())
                    response.body = request->Text();
            }
            else
            {
                response.error = request->Error().empty() ? "No answer" : request->Error();
            }
            // The request holds this callback and the callback holds the request, so the reference
            // is released here to break the cycle. The response already has what it needs.
            request.reset();
            source.TrySetResult(std::move(response));
        });
    // Sent only after headers, timeouts, body file and callback are in place.
    request->Send();
    return task;
}

std::string HttpClient::StatusName(int status)
{
    const StatusRow* row = FindStatus(status);
    // An unlisted code comes back as its digits, so 299 gives "299", while ReasonPhrase returns an
    // empty string for it.
    return row ? row->name : std::to_string(status);
}

std::string HttpClient::ReasonPhrase(int status)
{
    const StatusRow* row = FindStatus(status);
    return row ? row->phrase : std::string();
}

} // namespace engine
