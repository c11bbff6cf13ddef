#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class BaseInputLogic;

/// The pointer of a test area as three events (down, drag, up) and, through the input strategy, a
/// direction and a force. Reads and raises nothing while IsInputActive is false.
class InputController : public engine::Component
{
  public:
    using InputEvent = engine::MulticastEvent<>;
    using Token = InputEvent::Token;

    bool IsInputActive() const { return m_isInputActive; }
    void SetIsInputActive(bool active) { m_isInputActive = active; }

    /// The strategy's direction (zero without one).
    engine::Vector3 Direction() const;
    /// The strategy's force (0 without one).
    float Force() const;
    /// The pointer in screen pixels, read afresh.
    engine::Vector2 InputPosition() const;

    Token SubscribeInputDown(InputEvent::Handler handler) { return EventInputDown.Add(std::move(handler)); }
    Token SubscribeInputDrag(InputEvent::Handler handler) { return EventInputDrag.Add(std::move(handler)); }
    Token SubscribeInputUp(InputEvent::Handler handler) { return EventInputUp.Add(std::move(handler)); }
    void UnsubscribeInputDown(Token token) { EventInputDown.Remove(token); }
    void UnsubscribeInputDrag(Token token) { EventInputDrag.Remove(token); }
    void UnsubscribeInputUp(Token token) { EventInputUp.Remove(token); }

    /// One frame of input handling (the per-frame pass calls it).
    void Tick();

    static void RegisterFields(engine::TypeBuilder<InputController>& t);

    /// A press began outside the interface.
    InputEvent EventInputDown;
    /// Once per frame while a handled press lasts.
    InputEvent EventInputDrag;
    /// The primary button was released (any press).
    InputEvent EventInputUp;
    engine::Ref<BaseInputLogic> m_inputLogic;
    engine::Vector2 m_clickPosition;
    bool m_isInputHandled = false;

  protected:
    void OnUpdate() override;

  private:
    bool m_isInputActive = false;
};
