#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
class Camera;
class Material;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// Passes its camera's image through one material while on; otherwise the image goes through as drawn.
class CameraPostProcess : public engine::Component
{
  public:
    bool isOn = true;
    engine::Ref<engine::Material> material;

    static void RegisterFields(engine::TypeBuilder<CameraPostProcess>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<engine::Camera> m_camera;
    int m_effect = 0;
};

} // namespace TamselExtra
