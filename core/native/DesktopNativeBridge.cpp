/*
 * Stands in for the phone's Java classes on a desktop. Known queries are answered at once and
 * leave no record; the rest is recorded under the lock, logged and answered with an empty value.
 * The two alert methods then also take the next scripted button and send it as a message. One
 * mutex guards both the call record and the answer queue.
 */
#include "core/native/DesktopNativeBridge.h"

#include "core/startup/Bootstrap.h"
#include "engine/content/Messages.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"

namespace
{
std::string ArgText(const NativeValue& value)
{
    struct Visitor
    {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return engine::ToText(b); }
        std::string operator()(int32_t i) const { return engine::ToText(i); }
        // The cast picks one overload of ToText, as int64_t is long on some platforms and long
        // long on others.
        std::string operator()(int64_t l) const { return engine::ToText(static_cast<long long>(l)); }
        // The quotes keep the text "5" apart from the number 5 in the log.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(Visitor{}, value);
}

std::string_view ShortName(std::string_view javaClass)
{
    // For "a.b.Utils" the last dot is at 3, so the text from 4 on, "Utils", remains. The result is
    // a view into the argument and lives no longer than it does.
    const size_t dot = javaClass.rfind('.');
    return dot == std::string_view::npos ? javaClass : javaClass.substr(dot + 1);
}
} // namespace

std::string DesktopNativeBridge::Describe(std::string_view javaClass, std::string_view method,
                                          const std::vector<NativeValue>& args)
{
    std::string text = std::string(ShortName(javaClass)) + "." + std::string(method) + "(";
    for (size_t i = 0; i < args.size(); ++i)
        text += (i ? ", " : "") + ArgText(args[i]);
    return text + ")";
}

NativeValue DesktopNativeBridge::CallStatic(std::string_view javaClass, std::string_view method,
                                            const std::vector<NativeValue>& args)
{
    const std::string_view name = ShortName(javaClass);
    // A method that is not matched in its class block falls through to the recording below.
    if (name == "Utils")
    {
        if (method == "getAppVersionCode")
            return static_cast<int32_t>(engine::Application::VersionCode());
        if (method == "getAppVersionName")
            return engine::Application::Version();
        if (method == "getPackageName")
            return engine::Application::Identifier();
        if (method == "isTablet")
            return isTablet;
        if (method == "screenType")
            return screenType;
        if (method == "isAppInstalled")
            return false;
        if (method == "getParameterDeeplink" || method == "getAdvertisingId")
            return std::string();
    }
    if (name == "FileUtils")
    {
        if (method == "getDocumentDirectory")
            return engine::Application::PersistentDataPath();
        if (method == "getTemporaryDirectory")
            return engine::Application::TemporaryCachePath();
    }
    {
        // The inner block releases the lock before AnswerAlert takes it again; std::mutex is not
        // recursive, so holding it longer would block this thread.
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.push_back({std::string(name), std::string(method), args});
    }
    engine::Console::Log("NativeBridge: " + Describe(javaClass, method, args));
    if (name == "Utils" && (method == "showAlertDialog" || method == "showRatePopup"))
        AnswerAlert();
    return std::monostate{};
}

void DesktopNativeBridge::ScriptAlertAnswer(int button)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_answers.push_back(button);
}

std::vector<DesktopNativeBridge::Call> DesktopNativeBridge::Calls() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_calls;
}

std::vector<std::string> DesktopNativeBridge::CallTexts() const
{
    std::vector<std::string> out;
    // Calls returns a copy made under the lock, so the texts are built without holding it.
    for (const Call& c : Calls())
        out.push_back(Describe(c.javaClass, c.method, c.args));
    return out;
}

void DesktopNativeBridge::AnswerAlert()
{
    int button = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_answers.empty())
            return;
        button = m_answers.front();
        m_answers.pop_front();
    }
    // The phone answers by message to the object carrying the start-up component, a frame later.
    Bootstrap* bootstrap = Bootstrap::Instance();
    // Without a start-up component or its object, the message goes to the name "Bootstrap".
    const std::string target = bootstrap && bootstrap->GetSceneObject() ? bootstrap->GetSceneObject()->Name()
                                                                        : std::string("Bootstrap");
    // Sent after the lock is released; button 1 travels as "dialog:1".
    engine::Messages::Send(target, "OnNativeMessage", "dialog:" + engine::ToText(button));
}
