/*
 * Records Facebook calls as text and imitates a delayed start: Init sets a shared flag and runs
 * the callback only after a configured number of frames. The other calls do not wait for that
 * flag.
 */
#include "engine/sdk/FacebookSdk.h"

#include "engine/core/Text.h"
#include "engine/store/DesktopServices.h"

namespace engine
{

void DesktopFacebookSdk::Init(std::function<void()> onInitComplete)
{
    Record("Init()");
    // A weak flag: the answer of a stand-in replaced meanwhile (tests) changes nothing.
    std::weak_ptr<std::atomic<bool>> initialized = m_initialized;
    AfterFrames(DesktopServices::Get().m_facebookStartFrames,
                [initialized, done = std::move(onInitComplete)]
                {
                    const auto flag = initialized.lock();
                    // When the owner of the flag is gone, the callback is dropped as well.
                    if (!flag)
                        return;
                    *flag = true;
                    // Runs after the flag is set, so code called from here already finds it true.
                    if (done)
                        done();
                });
}

void DesktopFacebookSdk::ActivateApp()
{
    Record("ActivateApp()");
}

void DesktopFacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                     const SdkParameters* parameters)
{
    // Both texts share this start; only the parameters differ. A call with neither value nor
    // parameters reads "LogAppEvent(name, null, null)".
    const std::string head =
        "LogAppEvent(" + name + ", " + (valueToSum ? ToText(*valueToSum) : "null") + ", ";
    Record(head + (parameters ? MapText(*parameters) : "null") + ")",
           head + (parameters ? MapText(*parameters, true) : "null") + ")");
}

void DesktopFacebookSdk::SetAutoLogAppEventsEnabled(bool enabled)
{
    Record(std::string("SetAutoLogAppEventsEnabled(") + (enabled ? "True" : "False") + ")");
}

void DesktopFacebookSdk::SetAdvertiserIDCollectionEnabled(bool enabled)
{
    Record(std::string("SetAdvertiserIDCollectionEnabled(") + (enabled ? "True" : "False") + ")");
}

} // namespace engine
