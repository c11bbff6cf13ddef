#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

/// Event parameters handed to a phone SDK: text keys and text values in the caller's order.
using SdkParameters = std::vector<std::pair<std::string, std::string>>;

/// Base of the desktop stand-ins of phone SDKs: each call is kept as one text ("LogEvent(name, {k: v})")
/// and written as one information line "[sdk] <Sdk>.<call>". Texts that must not reach the console
/// (keys, identifiers) are written masked in the line and kept whole in the record.
class SdkRecorder
{
  public:
    explicit SdkRecorder(std::string sdkName) : m_sdkName(std::move(sdkName)) {}
    virtual ~SdkRecorder() = default;

    /// The calls so far, oldest first.
    std::vector<std::string> Calls() const;
    /// Forgets the recorded calls.
    void ClearCalls();

    /// "{k: v, k2: v2}" of parameters; with forConsole the values of device identifiers ("aaid",
    /// "appsflyer_device_id") read "***".
    static std::string MapText(const SdkParameters& parameters, bool forConsole = false);
    /// True for the parameter keys whose values are device identifiers.
    static bool IsIdentifierKey(const std::string& key);
    /// Runs work on the main thread after `frames` frame starts (0: at the next frame start too).
    static void AfterFrames(int frames, std::function<void()> work);

  protected:
    /// Records the call; `shown` (when given) is what the console line says instead.
    void Record(std::string call, std::string_view shown = {});

  private:
    std::string m_sdkName;
    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
};

} // namespace engine
