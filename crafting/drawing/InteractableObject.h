#pragma once

#include "crafting/drawing/BrushData.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

class InputController;

namespace Brenwick::Models::InteractableObjects
{

/// A tool the finger drags over surfaces: on every drag frame it slides to the surface point under the
/// pointer (plus an offset), then does its work.
class InteractableObject : public engine::Component
{
  public:
    virtual bool IsCanMove() const = 0;
    /// The tool's work after each move; nothing in the base.
    virtual void OnInputHandled() {}

    /// One drag frame: move when IsCanMove, then OnInputHandled.
    void OnDrag();

    static void RegisterFields(engine::TypeBuilder<InteractableObject>& t);

    engine::Ref<InputController> m_inputController;
    engine::Vector3 m_MoveOffset;
    int m_moveLayers = ~0;
    engine::Ref<engine::Camera> m_mainCamera;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::MulticastEvent<>::Token m_dragToken{};
    bool m_subscribed = false;
};

/// The scraper: after each move it probes the surface under it and stamps the brush into the drawer
/// of what it touches.
class DefaultBrush : public InteractableObject
{
  public:
    bool IsCanMove() const override { return true; }
    void OnInputHandled() override { Clean(); }
    /// One probe and stamp.
    void Clean();

    static void RegisterFields(engine::TypeBuilder<DefaultBrush>& t);

    engine::Ref<Data::BrushData> m_brushData;
    float m_rayLength = 1.f;
    engine::Vector3 m_originOffset;
    engine::Vector3 m_rayDirection{0.f, -1.f, 0.f};
    int m_cleaningLayer = ~0;
};

} // namespace Brenwick::Models::InteractableObjects
