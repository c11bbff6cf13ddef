/*
 * Common base of the desktop SDK classes: Record logs a call and appends it to a list that Calls
 * returns and ClearCalls empties. A mutex guards that list, and AfterFrames delays work on the
 * main thread.
 */
#include "engine/sdk/SdkRecorder.h"

#include "engine/core/Console.h"
#include "engine/frame/Engine.h"

namespace engine
{

std::vector<std::string> SdkRecorder::Calls() const
{
    // The copy is made while the lock is held, so the caller can walk it while other calls are
    // being recorded.
    std::lock_guard<std::mutex> guard(m_lock);
    return m_calls;
}

void SdkRecorder::ClearCalls()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.clear();
}

bool SdkRecorder::IsIdentifierKey(const std::string& key)
{
    return key == "aaid" || key == "appsflyer_device_id";
}

std::string SdkRecorder::MapText(const SdkParameters& parameters, bool forConsole)
{
    std::string text = "{";
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto& [key, value] = parameters[i];
        text += (i ? ", " : "") + key + ": " +
                (forConsole && IsIdentifierKey(key) && !value.empty() ? "***" : value);
    }
    return text + "}";
}

void SdkRecorder::AfterFrames(int frames, std::function<void()> work)
{
    // Each post runs at the start of the next frame; posting again from there waits one frame more.
    Engine::PostToMainThread(
        [frames, work = std::move(work)]() mutable
        {
            // A count of 3 posts three times and runs in the third frame; 0 or less acts like 1.
            if (frames <= 1)
                work();
            else
                AfterFrames(frames - 1, std::move(work));
        });
}

void SdkRecorder::Record(std::string call, std::string_view shown)
{
    // An empty shown means the call has nothing to mask and is logged as it is. Logging comes
    // first because call is moved away below.
    Console::Log("[sdk] " + m_sdkName + "." + (shown.empty() ? call : std::string(shown)));
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.push_back(std::move(call));
}

} // namespace engine
