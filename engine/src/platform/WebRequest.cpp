/*
 * Runs one HTTP transfer with libcurl on a thread of its own and hands the outcome to the main
 * thread. Send starts the worker, which gathers everything in local variables and then posts a
 * closure that copies them into the shared State. The getters read that State, so they show
 * nothing new until the post has run. Destroying the request raises the abort flag and waits for
 * the worker.
 */
#include "engine/platform/WebRequest.h"

#include "engine/app/Engine.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace engine
{

struct WebRequest::State
{
    // Atomic because the worker polls it while the main thread may set it.
    std::atomic<bool> abort{false};
    std::thread worker;
    // Written by the main thread only, from the post the worker queues.
    bool done = false;
    Result result = Result::InProgress;
    long code = 0;
    std::string error;
    std::string body;
};

namespace
{
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t KeepBody(char* data, size_t size, size_t count, void* user)
{
    // libcurl may deliver a body in many pieces, hence append. Returning a different count than it
    // passed would fail the transfer.
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

int CheckAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero return makes curl_easy_perform stop with an error.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}
} // namespace

WebRequest::WebRequest(std::string url, bool head) : m_url(std::move(url)), m_head(head) {}

std::unique_ptr<WebRequest> WebRequest::Head(std::string url)
{
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(url), true));
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url)
{
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(url), false));
}

WebRequest::~WebRequest()
{
    if (m_state && m_state->worker.joinable())
    {
        // The flag must be set before the join, or the join would last as long as the transfer.
        // The join is needed because destroying a joinable std::thread ends the process.
        m_state->abort = true;
        m_state->worker.join();
    }
}

void WebRequest::Send()
{
    // One object makes one request; a second Send does nothing.
    if (m_state)
        return;
    InitCurlOnce();
    m_state = std::make_shared<State>();
    // A post that runs after the request is gone finds the weak pointer empty and drops its
    // result. The raw abort pointer stays valid because the destructor joins before the State is
    // released.
    std::weak_ptr<State> weak = m_state;
    std::atomic<bool>* abort = &m_state->abort;
    m_state->worker = std::thread(
        [weak, abort, url = m_url, head = m_head, timeout = m_timeout]
        {
            std::string body;
            long code = 0;
            CURL* curl = curl_easy_init();
            CURLcode rc = CURLE_FAILED_INIT;
            if (curl)
            {
                curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
                curl_easy_setopt(curl, CURLOPT_NOBODY, head ? 1L : 0L);
                curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
                curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
                curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeout));
                curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBody);
                curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
                // Progress callbacks are off by default, and without them CheckAbort would not
                // run.
                curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
                curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckAbort);
                curl_easy_setopt(curl, CURLOPT_XFERINFODATA, abort);
                rc = curl_easy_perform(curl);
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
                curl_easy_cleanup(curl);
            }
            Result result = Result::Success;
            std::string error;
            if (rc != CURLE_OK)
            {
                result = Result::ConnectionError;
                error = curl_easy_strerror(rc);
                // A transfer can break after the status arrived, so the code is cleared to go with
                // ConnectionError.
                code = 0;
            }
            else if (code >= 400)
            {
                // To curl a 404 is a completed transfer, so it is turned into an error here; the
                // body is still handed over.
                result = Result::ProtocolError;
                error = "HTTP/1.1 " + std::to_string(code);
            }
            Engine::PostToMainThread(
                [weak, result, code, error, body = std::move(body)]
                {
                    if (std::shared_ptr<State> s = weak.lock())
                    {
                        s->result = result;
                        s->code = code;
                        s->error = error;
                        s->body = body;
                        s->done = true;
                    }
                });
        });
}

bool WebRequest::IsDone() const
{
    return m_state && m_state->done;
}
WebRequest::Result WebRequest::GetResult() const
{
    return m_state ? m_state->result : Result::InProgress;
}
long WebRequest::ResponseCode() const
{
    return m_state ? m_state->code : 0;
}
std::string WebRequest::Error() const
{
    return m_state ? m_state->error : std::string();
}
std::string WebRequest::Text() const
{
    return m_state ? m_state->body : std::string();
}

} // namespace engine
