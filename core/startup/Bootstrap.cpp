/*
 * Runs the application's start-up once and then relays pause, resume and text messages to the
 * services. OnCreate prepares the device and settings, claims g_instance, and starts the services,
 * analytics among them. When analytics reports completion, the callback queues a Bootstraped event
 * for the main thread, so listeners hear it later than OnCreate's own steps. Messages arrive as
 * text and are checked here before a typed value is passed on.
 */
#include "core/startup/Bootstrap.h"

#include "core/events/EventDispatcher.h"
#include "core/native/Utils.h"
#include "core/settings/Settings.h"
#include "core/startup/FPS.h"
#include "core/startup/GlobalConfigSeam.h"
#include "core/startup/LifecycleHelper.h"
#include "core/threading/MainThreadExecutor.h"
#include "core/utils/Logger.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "services/ads/AdsConsole.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"
#include "services/notifications/NotificationHelper.h"

#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

namespace
{
engine::Ref<Bootstrap> g_instance;

// Made once and reused for every start-up.
const std::function<void()>& DispatchBootstraped()
{
    static const std::function<void()> action = []
    { EventDispatcher::Instance().Dispatch(Velmar::EventType::Bootstraped, std::any()); };
    return action;
}

// Passed to Analytics::Initialize as its completion callback. It queues the event instead of
// dispatching it, so listeners run on the main thread.
const std::function<void()>& OnAnalyticsInitialized()
{
    // May run on an analytics client's thread: it only touches the locked main-thread queue.
    static const std::function<void()> completion = []
    {
        Logger::Log("Analytics Initialized!");
        MainThreadExecutor::Queue(DispatchBootstraped());
    };
    return completion;
}

// Keeps empty parts, so the result has at least one element: "dialog:1" gives "dialog" and "1",
// "dialog:" gives "dialog" and an empty text, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// Does nothing when the scene has no "Canvas" object or no T is found beneath it, so a debug
// request in such a scene is harmless.
template <typename T> void ActivateUnderCanvas()
{
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    if (!canvas)
        return;
    if (T* component = canvas->GetComponentInChildren<T>(true))
        component->GetSceneObject()->SetActive(true);
}
} // namespace

void Bootstrap::RegisterFields(engine::TypeBuilder<Bootstrap>& t)
{
    t.Method("OnNativeMessage", &Bootstrap::OnNativeMessage);
    t.Method("SetTapticRate", &Bootstrap::SetTapticRate);
    t.Method("ShowFps", &Bootstrap::ShowFps);
    t.Method("ShowAdsConsole", &Bootstrap::ShowAdsConsole);
    t.Method("GodIt", &Bootstrap::GodIt);
}

Bootstrap* Bootstrap::Instance()
{
    return g_instance.Get();
}

void Bootstrap::OnCreate()
{
    Logger::ThreadLog("Bootstraping {0}...", Velmar::Settings::VersionString());
    engine::Application::SetSleepTimeout(engine::Application::SleepTimeoutNever);
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetRunInBackground(false);
    engine::Application::SetMultiTouchEnabled(false);
    // Stays ahead of the duplicate test so that each launcher scene counts its launch, even when
    // this copy is then destroyed.
    Velmar::Settings::Initialize();

    // A later launcher scene brings a second copy: it has counted its launch and now leaves.
    if (g_instance)
    {
        engine::Object::Destroy(GetSceneObject());
        return;
    }
    // Claimed before the services start, so Instance() already answers if one of them asks for it
    // during its initialization.
    g_instance = engine::Ref<Bootstrap>(this);
    engine::SceneObject::KeepAcrossLoads(GetSceneObject());

    GlobalConfigSeam::Load();
    Mediation::Initialize();
    NotificationHelper::Register();
    // Completion leads to the Bootstraped event, which the launcher waits for before it loads the
    // main scene.
    Analytics::Initialize(false, OnAnalyticsInitialized());
    LifecycleHelper::OnBoostraped();
}

void Bootstrap::OnPause(bool pause)
{
    // A duplicate waiting to be destroyed may still be told of a pause; without this test the
    // services would be notified twice.
    if (g_instance.Get() != this)
        return;
    if (pause)
    {
        Logger::Log("Application Paused");
        LifecycleHelper::OnPaused();
        Analytics::OnApplicationPause();
        // Notifications are scheduled on leaving and cleared on return, so they are pending only
        // while the player is away.
        NotificationHelper::ScheduleNotifications();
    }
    else
    {
        Logger::Log("Application Resumed");
        LifecycleHelper::OnResumed();
        Analytics::OnApplicationResume();
        NotificationHelper::ClearNotifications();
    }
    Mediation::OnApplicationPause(pause);
}

// Handles one kind of message: "dialog:1" is split and reaches Utils::OnNativeDialogClicked(1).
// Another prefix is logged and otherwise ignored, "dialog" alone is an error, and parts after the
// second are not read.
void Bootstrap::OnNativeMessage(std::string msg)
{
    engine::Console::Log(engine::Format("OnNativeMessage({0})", msg));
    if (msg.empty())
        return;
    const std::vector<std::string> parts = Split(msg, ':');
    if (parts[0] != "dialog")
        return;
    if (parts.size() < 2)
    {
        engine::Console::LogError(engine::Format("OnNativeMessage: invalid msg: {0}", msg));
        return;
    }
    try
    {
        const std::optional<int> button = engine::ParseInt(parts[1]);
        // Thrown so that a bad number and a failure inside the click handler end in the same error
        // line; neither leaves this method.
        if (!button)
            throw std::invalid_argument(engine::Format("'{0}' is not a 32-bit integer", parts[1]));
        Utils::OnNativeDialogClicked(*button);
    }
    catch (const std::exception& e)
    {
        engine::Console::LogError(engine::Format("OnNativeMessage: {0}", e.what()));
    }
    catch (...)
    {
        engine::Console::LogError("OnNativeMessage: unknown failure");
    }
}

void Bootstrap::SetTapticRate(std::string str)
{
    engine::Console::Log(engine::Format("SetTapticRate({0})", str));
    const std::optional<float> rate = engine::ParseFloat(str);
    // A negative or non-finite throttle would block or never throttle the vibrations.
    if (!rate || !std::isfinite(*rate) || *rate < 0)
    {
        engine::Console::LogError(
            engine::Format("SetTapticRate: '{0}' is not a finite, non-negative number", str));
        return;
    }
    GlobalConfigSeam::SetTapticRate(*rate);
}

void Bootstrap::ShowFps(std::string)
{
    ActivateUnderCanvas<FPS>();
}

void Bootstrap::ShowAdsConsole(std::string)
{
    ActivateUnderCanvas<AdsConsole>();
}

void Bootstrap::GodIt(std::string) {}
