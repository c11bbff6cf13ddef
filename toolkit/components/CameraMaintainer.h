#pragma once

#include "engine/math/Vector2.h"
#include "engine/motion/Sequence.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>

namespace engine
{
class Camera;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// Keeps a minimum (or, with isMax, a maximum) visible half-width and half-height for an orthographic
/// camera, or horizontal and vertical field of view for a perspective one, whatever the aspect.
class CameraMaintainer : public engine::Component
{
  public:
    engine::Vector2 orthoSize{9.f, 16.f};
    engine::Vector2 perspFOV{40.f, 60.f};
    bool isMax = false;

    /// The camera on the same object (looked up once).
    engine::Camera* GetCamera();

    /// Applies the limits to the camera; nothing without a camera or with an aspect of 0 or not a number.
    void MaintainCamera();
    /// Takes over another maintainer's limits, at once (time <= 0, returns null) or blended over `time`
    /// (returns the blend). With `apply` the camera follows: preMaintain, MaintainCamera, postMaintain.
    std::shared_ptr<engine::Sequence> CopyAnother(CameraMaintainer* cm, float time, bool apply = true,
                                                  std::function<void()> preMaintain = nullptr,
                                                  std::function<void()> postMaintain = nullptr);

    static void RegisterFields(engine::TypeBuilder<CameraMaintainer>& t);

  protected:
    void OnCreate() override;
    void OnEnable() override;

  private:
    engine::Ref<engine::Camera> m_camera;
};

} // namespace TamselExtra
