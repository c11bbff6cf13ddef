/*
 * Turns the primary button's state into down, drag and up events, one at most per frame. A press
 * that starts outside the interface sets m_isInputHandled, and drags follow until the release
 * clears it. The strategy is fed before the matching event is raised, so handlers can read its
 * values for the same frame.
 */
#include "crafting/input/InputController.h"

#include "crafting/input/BaseInputLogic.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

engine::Vector3 InputController::Direction() const
{
    const BaseInputLogic* logic = m_inputLogic.Get();
    return logic ? logic->Direction() : engine::Vector3();
}

float InputController::Force() const
{
    const BaseInputLogic* logic = m_inputLogic.Get();
    return logic ? logic->Force() : 0.f;
}

engine::Vector2 InputController::InputPosition() const
{
    const engine::Vector3 p = engine::Input::MousePosition();
    return engine::Vector2(p.x, p.y);
}

void InputController::OnUpdate()
{
    Tick();
}

void InputController::Tick()
{
    if (!m_isInputActive)
        return;
    const engine::Vector2 position = InputPosition();
    // A press over an interface element leaves m_isInputHandled unset, so holding it raises no
    // drag.
    if (engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::IsPointerOverUiElement(position))
    {
        m_isInputHandled = true;
        m_clickPosition = position;
        if (BaseInputLogic* logic = m_inputLogic.Get())
            logic->OnInputClick(engine::Vector3(position.x, position.y, 0.f));
        EventInputDown.Raise();
    }
    else if (engine::Input::GetMouseButtonUp(0))
    {
        // The strategy is not updated on release, so after a drag the handlers of this event still
        // read the direction and force of the last drag frame.
        m_isInputHandled = false;
        EventInputUp.Raise();
    }
    else if (m_isInputHandled)
    {
        // Reached from the frame after the press onwards, as the press frame takes the first
        // branch.
        if (BaseInputLogic* logic = m_inputLogic.Get())
            logic->HandleInput({m_clickPosition, position});
        EventInputDrag.Raise();
    }
}

void InputController::RegisterFields(engine::TypeBuilder<InputController>& t)
{
    t.Field("m_inputLogic", &InputController::m_inputLogic);
    t.Field("m_clickPosition", &InputController::m_clickPosition);
    t.Field("m_isInputHandled", &InputController::m_isInputHandled);
    t.Property("IsInputActive", &InputController::IsInputActive, &InputController::SetIsInputActive);
    t.Property("Force", &InputController::Force);
}
