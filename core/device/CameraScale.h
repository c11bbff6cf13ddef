#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

#include <vector>

/// Sets the field of view of its cameras from a horizontal resolution and pixels per unit, on creation
/// and at every interface pass.
class CameraScale : public engine::Component
{
  public:
    int Ppu() const { return _ppu; }
    void SetPpu(int ppu) { _ppu = ppu; }
    /// Each camera's field of view = horizontal resolution / (screen width / screen height) / ppu.
    void SetCameraFieldOfView();

    static void RegisterFields(engine::TypeBuilder<CameraScale>& t);

    std::vector<engine::Ref<engine::Camera>> _targetCameras;
    int _ppu = 100;
    int _horizontalResolution = 1080;

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int m_overlayCallback = 0;
};
