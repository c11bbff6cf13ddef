/*
 * Reads the camera's field of view at creation and converts it for the real aspect at start;
 * without a camera both steps do nothing.
 */
#include "core/device/CameraAspectComponent.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr float DegToRad = std::numbers::pi_v<float> / 180.f;
}

float CameraAspectComponent::FieldOfViewFor(float authoredFov, float aspect)
{
    // 60 degrees vertical is about 36 horizontal at 9:16, which at aspect 0.5 needs about 66
    // vertical.
    const float horizontal = 2.f * std::atan(std::tan(authoredFov * DegToRad / 2.f) * m_rightAspect);
    return 2.f * std::atan(std::tan(horizontal / 2.f) / aspect) / DegToRad;
}

void CameraAspectComponent::OnCreate()
{
    m_camera = GetComponent<engine::Camera>();
    if (engine::Camera* camera = m_camera.Get())
        m_initialFov = camera->FieldOfView();
}

void CameraAspectComponent::OnStart()
{
    if (engine::Camera* camera = m_camera.Get())
        camera->SetFieldOfView(FieldOfViewFor(m_initialFov, camera->Aspect()));
}
