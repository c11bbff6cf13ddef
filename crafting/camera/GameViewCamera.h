#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/time/Routine.h"

/// The camera rig of play, with its paper pose (while the model grows on the paper) and its ball pose
/// (from the hammer on). It also turns the pointer into points on the crafting plane z = 0 and builds
/// rays toward the model.
class GameViewCamera : public engine::Component
{
  public:
    /// A pose of the rig in its parent's space.
    struct Data
    {
        engine::Vector3 localPosition;
        /// Degrees.
        engine::Vector3 localEulerAngles;

        Data() = default;
        Data(engine::Vector3 position, engine::Vector3 eulerAngles)
            : localPosition(position), localEulerAngles(eulerAngles)
        {
        }

        /// Positions linearly; the Euler triples as vectors, slerped (so 350 to 10 degrees goes the long
        /// way).
        static Data Lerp(const Data& d1, const Data& d2, float t);
        static void RegisterFields(engine::TypeBuilder<Data>& t);
    };

    engine::Camera* Camera() const { return cam.Get(); }

    engine::Vector3 Position() const;
    void SetPosition(const engine::Vector3& position);
    engine::Quaternion Rotation() const;
    void SetRotation(const engine::Quaternion& rotation);
    float Fov() const;
    void SetFov(float fov);
    engine::Color BackgroundColor() const;
    void SetBackgroundColor(const engine::Color& color);

    /// Where the camera's ray through the pointer meets the plane z = 0.
    engine::Vector3 ProjectionPoint() const;
    /// The point's viewport spot clamped to the viewport, projected back onto the plane z = 0.
    engine::Vector3 ClampPoint(const engine::Vector3& point) const;
    /// From the rig's position toward the point.
    engine::Ray GetRayFromCameraToPoint(const engine::Vector3& point) const;

    /// Applies the pose at once: local position, then local Euler angles.
    void SetData(const Data& data);
    void LerpToPaper();
    /// time <= 0 applies the pose at once; otherwise a pose interpolation over time seconds starts (it
    /// does not stop one already running).
    void LerpTo(const Data& data, float time);
    /// A one-second interpolation to the ball pose.
    void LerpToBall();
    void EditorToBall();
    void EditorToPaper();

    /// The world pose of the rig when it was created (Euler angles in degrees).
    engine::Vector3 DefaultPosition() const { return m_defaultPosition; }
    engine::Vector3 DefaultRotation() const { return m_defaultRotation; }

    static void RegisterFields(engine::TypeBuilder<GameViewCamera>& t);

    engine::Ref<engine::Camera> cam;
    Data dataPaper;
    Data dataBall;

  protected:
    void OnCreate() override;
    void OnEnable() override;

  private:
    engine::Routine IELerpTo(Data target, float time);

    engine::Vector3 m_defaultPosition;
    engine::Vector3 m_defaultRotation;
};
