#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class AudioService;
class Knife;
class WireController;

namespace engine
{
class Camera;
class SceneObject;
} // namespace engine

/// The knife's input and cut test. The knife follows the finger's displacement (not its absolute
/// place) across a sliding surface; a wire under the knife is cut when the knife's recent motion runs
/// nearly along the wire's normal, and is replaced by its loose piece.
class CutService : public engine::Component
{
  public:
    /// Recorded knife moves between two motion samples.
    static constexpr int m_frameWriteCount = 5;
    /// Least knife travel that counts as a move.
    static constexpr float MinMove = 0.03f;
    /// The knife stands this far in front of its surface (toward the camera).
    static constexpr float SurfaceOffset = -0.15f;

    /// Parent of the loose pieces.
    engine::Ref<engine::SceneObject> m_cutServiceGameObject;
    /// The camera the player sees the area through (unset: the game camera, else the main camera).
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<Knife> m_knife;
    /// The surface the knife slides on.
    int m_knifeMovingMask = 0;
    /// The wires' colliders.
    int m_wireCuttingMask = 0;
    engine::Ref<AudioService> m_audioService;
    /// Least absolute cosine between the knife's motion and the wire's normal for a cut.
    float m_perpendicularCosTreshhold = 0.87f;

    /// Raised with each cut wire (its object is destroyed at the end of the frame).
    engine::MulticastEvent<WireController*> Cutted;

    /// One knife step toward a screen position, with the cut test unless forced (a forced step also
    /// puts the knife on its target at once).
    void HandleScreenPosition(engine::Vector3 screenPosition, bool forceKnifeMove);

    engine::Vector3 LastKnifePosition() const { return m_lastKnifePos; }
    engine::Vector3 LastKnifeScreenPosition() const { return m_lastKnifeScreenPos; }
    engine::Vector3 MotionSample() const { return m_prevPosCountFrame; }

    static void RegisterFields(engine::TypeBuilder<CutService>& t);

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

  private:
    engine::Camera* ViewCamera() const;
    void TryCut(engine::Camera& camera);

    engine::Vector3 m_lastKnifePos;
    engine::Vector3 m_lastScreenHandlePos;
    engine::Vector3 m_lastKnifeScreenPos;
    engine::Vector3 m_prevPosCountFrame;
    int m_frameSinceLastWirte = 0;
};
