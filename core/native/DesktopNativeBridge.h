#pragma once

#include "core/native/INativeBridge.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

/// The phone bridge on a desktop: version code and name and the package name from the build, folders
/// from the engine, the tablet and screen answers from its settings, every other call recorded and
/// logged. An alert is answered later through the start-up object's "OnNativeMessage" with "dialog:"
/// and the next scripted button number; without one the alert stays unanswered.
class DesktopNativeBridge : public INativeBridge
{
  public:
    /// One recorded call: "Class.method(arg, arg)" with the short class name.
    struct Call
    {
        std::string javaClass;
        std::string method;
        std::vector<NativeValue> args;
    };

    NativeValue CallStatic(std::string_view javaClass, std::string_view method,
                           const std::vector<NativeValue>& args) override;

    /// Answer of isTablet.
    bool isTablet = false;
    /// Answer of screenType.
    std::string screenType = "phone";

    /// Queues the button number the next alert is answered with.
    void ScriptAlertAnswer(int button);
    /// The calls so far, in order.
    std::vector<Call> Calls() const;
    /// The calls so far as "Class.method(args)" texts, in order.
    std::vector<std::string> CallTexts() const;

    /// "Class.method(args)" of one call, with the class's short name.
    static std::string Describe(std::string_view javaClass, std::string_view method,
                                const std::vector<NativeValue>& args);

  private:
    void AnswerAlert();

    mutable std::mutex m_lock;
    std::vector<Call> m_calls;
    std::deque<int> m_answers;
};
