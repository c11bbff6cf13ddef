/*
 * Runs HTTP GET and HEAD requests through one libcurl multi handle shared by the process. Send
 * builds an easy handle and enters it in the map of running transfers; Advance, hooked into the
 * Input stage of the frame, moves the transfers on, settles the finished ones and then runs their
 * continuations. While data arrives, libcurl calls back into the request to store headers and
 * body. The map and libcurl hold plain pointers to the request, so a transfer must be taken out of
 * both before its request is destroyed.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Console.h"
#include "frame/FrameHook.h"

#include <curl/curl.h>

#include <cctype>
#include <map>
#include <vector>

namespace engine
{

struct WebRequest::Internal
{
    // libcurl treats a return value other than the delivered size as an error and ends the
    // transfer. That is how the 0 returned after a short write stops it, while m_bodyWriteFailed
    // tells Finish the real reason.
    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        auto* request = static_cast<WebRequest*>(user);
        if (request->m_bodyStream)
        {
            if (std::fwrite(data, 1, size * count, request->m_bodyStream) != size * count)
            {
                // A short write (disk full) stops the transfer rather than leave a silently cut file.
                request->m_bodyWriteFailed = true;
                return 0;
            }
            return size * count;
        }
        request->m_body.insert(request->m_body.end(), data, data + size * count);
        return size * count;
    }
    // libcurl delivers one complete header line per call, without a terminating null, so the
    // string is built from the length.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        // Keep the last status line (redirects bring several); it names a protocol error.
        auto* request = static_cast<WebRequest*>(user);
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        if (line.rfind("HTTP/", 0) == 0)
        {
            // A status line opens a new response, so the headers of the previous one go. After a
            // 302 that leads to a 200, only the 200 line and its headers remain.
            request->m_statusLine = line;
            request->m_responseHeaders.clear();
        }
        else if (const size_t colon = line.find(':'); colon != std::string::npos && colon > 0)
        {
            // "Content-Type: text/html" is stored as "Content-Type" and "text/html". Lines without
            // a colon, such as the blank one that ends the headers, are passed over.
            size_t start = colon + 1;
            while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
                ++start;
            request->m_responseHeaders.emplace_back(line.substr(0, colon), line.substr(start));
        }
        return size * count;
    }
    static void Finish(WebRequest& request, CURLcode code);
    // Moves the continuation out so that it can be taken only once. The explicit reset is needed
    // because a moved-from std::function has an unspecified state.
    static std::function<void()> TakeOnDone(WebRequest& request)
    {
        std::function<void()> onDone = std::move(request.m_onDone);
        request.m_onDone = nullptr;
        return onDone;
    }
    // fclose flushes what stdio still buffers, so a full disk may show only here. Finish therefore
    // calls this before it looks at m_bodyWriteFailed.
    static void CloseBodyStream(WebRequest& request)
    {
        if (request.m_bodyStream)
        {
            if (std::fclose(request.m_bodyStream) != 0)
                request.m_bodyWriteFailed = true;
            request.m_bodyStream = nullptr;
        }
    }
    static void Abort(WebRequest& request, const char* why);
};

namespace
{
struct HttpState
{
    CURLM* multi = nullptr;
    // Maps each easy handle to its request without owning it. Finish and Abort erase the entry
    // before they free the handle.
    std::map<CURL*, WebRequest*> running;
    FrameHook hook;
    bool waitEachFrame = false;
};

HttpState& S()
{
    static HttpState state;
    return state;
}

void Advance();

// Creates the multi handle on first use, and asks for the frame hook on every call, not just the
// first.
CURLM* Multi()
{
    HttpState& s = S();
    if (!s.multi)
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        s.multi = curl_multi_init();
    }
    s.hook.Ensure(FrameStage::Input, &Advance, -100);
    return s.multi;
}

// Works in three steps: move the transfers, settle the finished ones, run their continuations. In
// waiting mode the first step repeats until no transfer is left running.
void Advance()
{
    HttpState& s = S();
    if (!s.multi || s.running.empty())
        return;
    int stillRunning = 0;
    curl_multi_perform(s.multi, &stillRunning);
    // Every transfer has a total time-out, so this wait ends.
    while (s.waitEachFrame && stillRunning > 0)
    {
        // Sleeps until a socket has activity or 50 ms have passed, which keeps the loop from
        // spinning.
        curl_multi_poll(s.multi, nullptr, 0, 50, nullptr);
        curl_multi_perform(s.multi, &stillRunning);
    }
    int left = 0;
    std::vector<std::function<void()>> done;
    while (CURLMsg* message = curl_multi_info_read(s.multi, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        auto it = s.running.find(message->easy_handle);
        if (it == s.running.end())
            continue;
        WebRequest* request = it->second;
        // The result is copied into the argument before Finish removes the handle. That removal
        // invalidates the message, so it must not be read after this call.
        WebRequest::Internal::Finish(*request, message->data.result);
        if (std::function<void()> onDone = WebRequest::Internal::TakeOnDone(*request))
            done.push_back(std::move(onDone));
    }
    // After the walk: a continuation may start requests or drop the last reference to its own.
    for (auto& run : done)
        run();
}

// 2.5 seconds becomes 2500; fractions of a millisecond are cut off.
long Milliseconds(float seconds)
{
    return static_cast<long>(seconds * 1000.f);
}
} // namespace

// Settles the outcome first and releases the curl objects last, because the status is read from
// the easy handle. An answer of 400 or more counts as a protocol error: a 404 sets m_error to its
// status line, or to "HTTP 404" if none was kept.
void WebRequest::Internal::Finish(WebRequest& request, CURLcode code)
{
    auto* easy = static_cast<CURL*>(request.m_transfer);
    CloseBodyStream(request);
    // Reached when the transfer itself went well but closing the file failed; a short write in
    // OnBody arrives with an error code instead.
    if (code == CURLE_OK && request.m_bodyWriteFailed)
    {
        request.m_result = WebRequestResult::ConnectionError;
        request.m_error = "Could not write the body to " + request.m_bodyFile;
    }
    else if (code == CURLE_OK)
    {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request.m_status);
        request.m_result =
            request.m_status >= 400 ? WebRequestResult::ProtocolError : WebRequestResult::Success;
        if (request.m_result == WebRequestResult::ProtocolError)
            request.m_error = request.m_statusLine.empty() ? "HTTP " + std::to_string(request.m_status)
                                                           : request.m_statusLine;
    }
    else
    {
        // A failed transfer can still have a status, for instance when the time-out strikes in the
        // middle of a 200 body. Without any response it is 0.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request.m_status);
        request.m_result = WebRequestResult::ConnectionError;
        // The most specific reason wins: the failed file write, then the message libcurl left in
        // the buffer, then the general text for the code.
        request.m_error = request.m_bodyWriteFailed  ? "Could not write the body to " + request.m_bodyFile
                          : request.m_errorBuffer[0] ? std::string(request.m_errorBuffer.data())
                                                     : std::string(curl_easy_strerror(code));
    }
    request.m_done = true;
    HttpState& s = S();
    s.running.erase(easy);
    // The handle leaves the multi handle before it is cleaned up, and the header list is freed
    // after that, since libcurl uses the list without copying it.
    curl_multi_remove_handle(s.multi, easy);
    curl_easy_cleanup(easy);
    request.m_transfer = nullptr;
    curl_slist_free_all(static_cast<curl_slist*>(request.m_headerList));
    request.m_headerList = nullptr;
}

// Ends a request without running its continuation. It also accepts requests that were never sent
// or are already finished; the latter keep their result, as only an unfinished one is marked as
// failed.
void WebRequest::Internal::Abort(WebRequest& request, const char* why)
{
    // Dropped unrun, but only on leaving: it may hold the last reference to the request itself.
    std::function<void()> dropped = TakeOnDone(request);
    auto* easy = static_cast<CURL*>(request.m_transfer);
    if (easy)
    {
        HttpState& s = S();
        s.running.erase(easy);
        if (s.multi)
            curl_multi_remove_handle(s.multi, easy);
        curl_easy_cleanup(easy);
        request.m_transfer = nullptr;
    }
    curl_slist_free_all(static_cast<curl_slist*>(request.m_headerList));
    request.m_headerList = nullptr;
    CloseBodyStream(request);
    if (!request.m_done)
    {
        request.m_done = true;
        request.m_result = WebRequestResult::ConnectionError;
        request.m_error = why;
    }
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url)
{
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url)
{
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
    request->m_head = true;
    return request;
}

WebRequest::WebRequest(std::string url) : m_url(std::move(url)) {}

// Needed only while a transfer is under way: it takes the pointer to this request out of the map
// and ends the libcurl callbacks that would write into freed memory.
WebRequest::~WebRequest()
{
    if (m_transfer)
        Internal::Abort(*this, "Request aborted");
}

// Send copies these into the curl list, so a header added afterwards isn't sent. Adding the same
// name twice gives two entries.
void WebRequest::SetRequestHeader(std::string name, std::string value)
{
    m_headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetBodyFile(std::string path)
{
    if (!m_sent)
        m_bodyFile = std::move(path);
}

void WebRequest::SetOnDone(std::function<void()> onDone)
{
    if (!m_sent)
        m_onDone = std::move(onDone);
}

// Compares names without regard to case, as HTTP requires, and returns the first match. An absent
// header and one with an empty value both give an empty string.
std::string WebRequest::ResponseHeader(const std::string& name) const
{
    const auto lower = [](std::string text)
    {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string wanted = lower(name);
    for (const auto& [key, value] : m_responseHeaders)
        if (lower(key) == wanted)
            return value;
    return {};
}

// Zero or a negative value keeps the current setting, so SetTimeouts(0, 30) changes only the
// total. The values are read in Send and later changes don't reach a running transfer.
void WebRequest::SetTimeouts(float connectSeconds, float totalSeconds)
{
    if (connectSeconds > 0.f)
        m_connectTimeout = connectSeconds;
    if (totalSeconds > 0.f)
        m_totalTimeout = totalSeconds;
}

// Works once per request; repeated calls and calls after Dispose do nothing. Failures before the
// transfer exists are reported through the same result fields and continuation as later ones.
void WebRequest::Send()
{
    if (m_sent || m_disposed)
        return;
    m_sent = true;
    // Comes before curl_easy_init because the first call also runs curl_global_init.
    CURLM* multi = Multi();
    CURL* easy = curl_easy_init();
    if (!easy)
    {
        m_done = true;
        m_result = WebRequestResult::ConnectionError;
        m_error = "Could not create the transfer";
        Console::LogError("WebRequest: " + m_error + " for " + m_url);
        FinishEarly();
        return;
    }
    if (!m_bodyFile.empty())
    {
        // Mode "wb" empties an existing file before any answer has arrived, and the body of an
        // error page such as a 404 is written to it too.
        m_bodyStream = std::fopen(m_bodyFile.c_str(), "wb");
        if (!m_bodyStream)
        {
            // m_transfer isn't set yet, so neither Finish nor Abort would free this handle.
            curl_easy_cleanup(easy);
            m_done = true;
            m_result = WebRequestResult::ConnectionError;
            m_error = "Could not open " + m_bodyFile;
            Console::LogError("WebRequest: " + m_error + " for " + m_url);
            FinishEarly();
            return;
        }
    }
    m_transfer = easy;
    // Finish takes a non-empty buffer as a message from libcurl, so it has to start empty.
    m_errorBuffer[0] = '\0';
    curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
    if (m_head)
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Addresses come from content and remote answers: only web protocols, also after redirects.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect fails the transfer, which Finish reports as a connection error.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its time-outs, which is unsafe in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(m_connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(m_totalTimeout));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorBuffer.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Internal::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Internal::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_slist* list = nullptr;
    for (const auto& [name, value] : m_headers)
        list = curl_slist_append(list, (name + ": " + value).c_str());
    // Kept in the request because libcurl stores only the pointer; the list has to outlive the
    // easy handle.
    m_headerList = list;
    if (list)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    S().running[easy] = this;
    // This only queues the transfer; data starts to move when Advance next performs.
    curl_multi_add_handle(multi, easy);
}

// Serves the failures in Send that never enter the running map, which Advance would therefore
// never report.
void WebRequest::FinishEarly()
{
    // The continuation still runs on the main thread, at the next frame start, as for any outcome.
    if (m_onDone)
        Engine::PostToMainThread(std::move(m_onDone));
    m_onDone = nullptr;
}

// Also closes a request that was never sent: it becomes done with a connection error, and Send
// then refuses to start it.
void WebRequest::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    Internal::Abort(*this, "Request aborted");
}

size_t WebRequests::RunningCount()
{
    return S().running.size();
}

void WebRequests::Reset()
{
    HttpState& s = S();
    // A copy, because Abort erases from the map while this loop walks it.
    const auto running = s.running;
    for (const auto& [easy, request] : running)
        WebRequest::Internal::Abort(*request, "Request aborted");
    s.running.clear();
    s.waitEachFrame = false;
}

// When set, Advance blocks the frame until the running transfers have ended, so their
// continuations run in that same frame.
void WebRequests::SetWaitEachFrame(bool wait)
{
    S().waitEachFrame = wait;
}

} // namespace engine
