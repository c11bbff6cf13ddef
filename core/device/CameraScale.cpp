/*
 * Derives one field of view from the screen shape and writes it to the listed cameras, at creation
 * and then from an overlay callback held between enable and disable. Since that callback runs
 * after the cameras drew, a changed screen size or setting shows from the next frame.
 */
#include "core/device/CameraScale.h"

#include "engine/core/Console.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Screen.h"

void CameraScale::SetCameraFieldOfView()
{
    if (_ppu == 0)
    {
        engine::Console::LogError("CameraScale: pixels per unit is 0; the field of view is left as it is");
        return;
    }
    // Cast before dividing, because integer division would turn a portrait aspect into 0.
    const float screenAspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // On a 1080 by 1920 screen the defaults give 1080 / 0.5625 / 100 = 19.2.
    const float fieldOfView =
        static_cast<float>(_horizontalResolution) / screenAspect / static_cast<float>(_ppu);
    for (const auto& camera : _targetCameras)
        if (engine::Camera* target = camera.Get())
            target->SetFieldOfView(fieldOfView);
}

void CameraScale::OnCreate()
{
    SetCameraFieldOfView();
}

void CameraScale::OnEnable()
{
    // The interface pass of the frame is the overlay callback, which runs after the cameras drew.
    m_overlayCallback =
        engine::Graphics::AddOverlayCallback([this](engine::OverlayDrawList&) { SetCameraFieldOfView(); });
}

void CameraScale::OnDisable()
{
    // The callback captures this, so it must not outlive the component.
    engine::Graphics::RemoveOverlayCallback(m_overlayCallback);
    m_overlayCallback = 0;
}

void CameraScale::RegisterFields(engine::TypeBuilder<CameraScale>& t)
{
    t.Field("_targetCameras", &CameraScale::_targetCameras);
    t.Field("_ppu", &CameraScale::_ppu);
    t.Field("_horizontalResolution", &CameraScale::_horizontalResolution);
}
