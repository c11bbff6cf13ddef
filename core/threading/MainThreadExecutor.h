#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

#include <cstddef>
#include <functional>

/// A locked queue of actions: any thread may queue one, the main thread runs at most one per frame,
/// in queuing order.
class MainThreadExecutor : public engine::Component
{
  public:
    using Action = std::function<void()>;

    static void RegisterFields(engine::TypeBuilder<MainThreadExecutor>& t);

    /// The first executor created while it lives; null when none is alive.
    static MainThreadExecutor* Instance();
    /// Appends an action (any thread). Null actions are refused with an error line.
    static void Queue(Action action);
    /// Actions waiting (diagnostics and tests).
    static size_t Pending();
    /// Drops every waiting action (tests).
    static void ClearForTests();

  protected:
    void OnCreate() override;
    void OnUpdate() override;
};
