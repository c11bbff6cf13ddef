#pragma once

#include "core/events/EventDispatcher.h"
#include "engine/content/SceneEvent.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

#include <any>
#include <string>

/// Subscribes scene data to one key of the application bus by the key's name and passes each event
/// on to scene-bound targets.
class EventListener : public engine::Component
{
  public:
    /// The scene-bound event raised with the key (the data of every game dispatch is none).
    using Listener = engine::SceneEvent<Velmar::EventType>;

    static void RegisterFields(engine::TypeBuilder<EventListener>& t);

    /// Raises handler with the key.
    void OnEvent(Velmar::EventType key, const std::any& data);

    /// A member name of Velmar::EventType, exact.
    std::string eventName;
    int priority = 0;
    Listener handler;
    /// The key resolved at the last enable (None when the name matched nothing).
    Velmar::EventType eventType = Velmar::EventType::None;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    EventDispatcher::Handler Bound();
};
