/*
 * Turns the pointer callbacks of an interface element into events. There is one handler interface
 * and one event per action, and each override invokes its event before it returns to the caller.
 * The component does not track whether the pointer is inside or pressed, so it imposes no order
 * between the actions.
 */
#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Re-raises the pointer actions on its interface element as bound events with the pointer data.
class EventCatcherPointer : public engine::Component,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerDownHandler,
                            public engine::IPointerClickHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerExitHandler
{
  public:
    using PointerEvent = engine::SceneEvent<engine::PointerEventData&>;

    PointerEvent pointerEnter;
    PointerEvent pointerDown;
    PointerEvent pointerClick;
    PointerEvent pointerUp;
    PointerEvent pointerExit;

    // Unlike the collision events, these carry a mutable reference: a handler can write to the
    // pointer data, not just read it.
    void OnPointerEnter(engine::PointerEventData& data) override { pointerEnter.Invoke(data); }
    void OnPointerDown(engine::PointerEventData& data) override { pointerDown.Invoke(data); }
    void OnPointerClick(engine::PointerEventData& data) override { pointerClick.Invoke(data); }
    void OnPointerUp(engine::PointerEventData& data) override { pointerUp.Invoke(data); }
    void OnPointerExit(engine::PointerEventData& data) override { pointerExit.Invoke(data); }

    static void RegisterFields(engine::TypeBuilder<EventCatcherPointer>& t);
};

} // namespace TamselExtra
