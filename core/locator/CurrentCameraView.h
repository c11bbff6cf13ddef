#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

#include <functional>

/// The secondary camera view that shows a single model (trophy room, result screens).
class CurrentCameraView : public engine::Component
{
  public:
    /// Offset from a model's position to the camera.
    const engine::Vector3& DefaultOffset() const { return m_defaultOffset; }
    /// Euler angles (degrees) of the view's transform.
    engine::Vector3 Rotation() const;
    void SetRotation(const engine::Vector3& eulerAngles);
    /// Places the view at a world position and shows it.
    void Show(const engine::Vector3& cameraPos);
    /// Tweens position and rotation (shortest way) over duration seconds; onMoved (may be null) runs
    /// when the position tween completes.
    void MoveTo(const engine::Vector3& targetPos, const engine::Vector3& eulerAngle, float duration,
                std::function<void()> onMoved);
    /// The camera's drawing order.
    void SetDepth(int depth);
    /// Hides the view.
    void Hide();

    static void RegisterFields(engine::TypeBuilder<CurrentCameraView>& t);

    engine::Vector3 m_defaultOffset;
    engine::Ref<engine::Camera> m_camera;
};
