#pragma once

#include "engine/content/AnimationCurve.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class InputController;

/// The press of the crush area: it follows the finger's drag, clamped in height, and probes below
/// itself; once the probe reaches something breakable it breaks it and springs back up for good.
class Press : public engine::Component
{
  public:
    /// One drag frame: move, clamp, probe.
    void OnInputHandled();

    bool NeedHandleInput() const { return m_needHandleInput; }

    static void RegisterFields(engine::TypeBuilder<Press>& t);

    engine::Ref<InputController> m_inputController;
    /// Per-axis weights from the input direction to movement; also the retreat's direction.
    engine::Vector3 m_movingDirections;
    float m_movingDelta = 0.1f;
    float m_maxYPos = 100.f;
    float m_minYPos = 0.2f;
    engine::AnimationCurve m_movingAnimationCurve;
    float m_moveAnimationTime = 1.f;
    float m_movingDistance = 2.f;
    engine::Vector3 m_raycastOffset;
    engine::Vector3 m_raycastDirection;
    float m_raycastLength = 1.f;
    int m_rayastLayer = ~0;
    bool m_needHandleInput = true;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Retreat();

    engine::MulticastEvent<>::Token m_dragToken{};
    bool m_subscribed = false;
    bool m_loggedMiss = false;
};
