/*
 * Drives a camera view through its own transform and scene object. Show jumps to a position and
 * activates the object but keeps the rotation, so SetRotation is a separate call; MoveTo starts
 * two tweens of equal duration and does not activate anything.
 */
#include "core/locator/CurrentCameraView.h"

#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

engine::Vector3 CurrentCameraView::Rotation() const
{
    return GetTransform()->EulerAngles();
}

void CurrentCameraView::SetRotation(const engine::Vector3& eulerAngles)
{
    GetTransform()->SetEulerAngles(eulerAngles);
}

void CurrentCameraView::Show(const engine::Vector3& cameraPos)
{
    // Positioned before activation, so that the view does not become active at its previous place.
    GetTransform()->SetPosition(cameraPos);
    GetSceneObject()->SetActive(true);
}

void CurrentCameraView::MoveTo(const engine::Vector3& targetPos, const engine::Vector3& eulerAngle,
                               float duration, std::function<void()> onMoved)
{
    // The closure owns the callback, since the parameter does not outlive this call.
    engine::Tweens::Move(GetTransform(), targetPos, duration)
        ->OnComplete(
            [onMoved = std::move(onMoved)]
            {
                if (onMoved)
                    onMoved();
            });
    engine::Tweens::Rotate(GetTransform(), eulerAngle, duration, engine::RotateMode::Fast);
}

void CurrentCameraView::SetDepth(int depth)
{
    // Without a camera the depth is dropped, not kept for later.
    if (engine::Camera* camera = m_camera.Get())
        camera->SetDepth(static_cast<float>(depth));
}

void CurrentCameraView::Hide()
{
    GetSceneObject()->SetActive(false);
}

void CurrentCameraView::RegisterFields(engine::TypeBuilder<CurrentCameraView>& t)
{
    t.Field("m_defaultOffset", &CurrentCameraView::m_defaultOffset);
    t.Field("m_camera", &CurrentCameraView::m_camera);
}
