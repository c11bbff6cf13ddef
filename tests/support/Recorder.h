/*
 * Lets a test watch the order in which the engine calls a component and run its own code inside
 * those calls. All recorders append to one static list that lives as long as the process, so
 * entries of several components interleave in call order. A test has to clear the list before it
 * compares the whole of it.
 */
#pragma once

#include "engine/object/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport
{

/// One shared list of "name:callback" entries, in the order the callbacks ran.
inline std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

/// A component that records every lifecycle callback, with optional actions to run inside them.
class Recorder : public engine::Component
{
  public:
    explicit Recorder(std::string tag = "") : m_tag(std::move(tag)) {}

    std::function<void(Recorder&)> onCreate, onEnable, onStart, onUpdate, onLate, onDisable, onDestroy,
        onPhysics;
    // When false, update, physics and late entries are left out, but their actions still run.
    bool recordFrames = true;

    const std::string& Tag() const { return m_tag; }

  protected:
    void OnCreate() override { Run("create", onCreate); }
    void OnEnable() override { Run("enable", onEnable); }
    void OnStart() override { Run("start", onStart); }
    void OnUpdate() override { RunFrame("update", onUpdate); }
    void OnPhysicsStep() override { RunFrame("physics", onPhysics); }
    void OnLateUpdate() override { RunFrame("late", onLate); }
    void OnDisable() override { Run("disable", onDisable); }
    void OnDestroy() override { Run("destroy", onDestroy); }
    void OnPause(bool paused) override { Record(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { Record(focused ? "focus" : "blur"); }

  private:
    void Record(const char* what) { Calls().push_back(m_tag + ":" + what); }
    void Run(const char* what, const std::function<void(Recorder&)>& fn)
    {
        // The entry goes in before the action, so callbacks the action sets off at once are listed
        // after it.
        Record(what);
        if (fn)
            fn(*this);
    }
    void RunFrame(const char* what, const std::function<void(Recorder&)>& fn)
    {
        if (recordFrames)
            Record(what);
        if (fn)
            fn(*this);
    }
    std::string m_tag;
};

} // namespace testsupport
