#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

/// Keeps the horizontal extent its camera sees at the authored 9:16 portrait aspect on every screen.
class CameraAspectComponent : public engine::Component
{
  public:
    /// The aspect (width / height) the scenes were authored for.
    static constexpr float m_rightAspect = 0.5625f;

    /// The vertical field of view (degrees) that shows, at `aspect`, what `authoredFov` shows at 9:16.
    static float FieldOfViewFor(float authoredFov, float aspect);

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    engine::Ref<engine::Camera> m_camera;
    float m_initialFov = 60.f;
};
