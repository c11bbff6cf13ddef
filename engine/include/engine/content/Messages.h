#pragma once

#include <string>

namespace engine
{

/// Text messages to methods by name, as the phone bridge sends them: `Send("Bootstrap", "OnNativeMessage",
/// "dialog:1")`. Safe to call from any thread; delivery happens on the main thread at the start of the
/// next frame: the first active object of that name, every component of it whose type has a method of
/// that name (one text argument, or none), in component order. A missing object or method is logged.
class Messages
{
  public:
    /// Queues a message for delivery on the next frame.
    static void Send(std::string objectName, std::string methodName, std::string text);
};

} // namespace engine
