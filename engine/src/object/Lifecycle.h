#pragma once

#include "engine/object/Component.h"

#include <functional>
#include <vector>

namespace engine
{

/// Drives the component callbacks; the frame loop and the object model call it, game code never does.
class Lifecycle
{
  public:
    static void Register(Component* c);
    static void Unregister(Component* c);

    /// OnCreate (once) and OnEnable (when enabled and active) for a component of an active object,
    /// unless a construction is open.
    static void Activate(Component* c);
    /// OnEnable when enabled, active and not yet sent.
    static void SendEnable(Component* c);
    /// OnDisable when it was enabled.
    static void SendDisable(Component* c);
    /// OnDestroy when OnCreate ran.
    static void SendDestroy(Component* c);
    static void SendPause(Component* c, bool paused);
    static void SendFocus(Component* c, bool focused);

    static void RunStarts();
    static void RunPhysicsStep();
    static void RunUpdates();
    static void RunLateUpdates();

    /// Calls every tracked component (pause and focus broadcasts).
    static void ForEach(const std::function<void(Component*)>& fn);
    static size_t Count();
    static void Compact();
    static void Reset();

    static bool InConstruction();
    static void BeginConstruction();
    /// Returns true when this closed the outermost construction.
    static bool EndConstruction();
    static void NoteConstructed(class SceneObject* o);
    static std::vector<uint64_t> TakeConstructed();

    /// Runs a callback, logging anything it throws instead of letting it reach the frame loop.
    template <typename Fn> static void Guard(Component* c, const char* what, Fn&& fn);
};

} // namespace engine
