#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine
{
class Camera;
class Material;
template <typename T> class TypeBuilder;
} // namespace engine

class PopupContainer;

/// Blurs its camera's image behind the stacked popups: a full-screen pass through a blur shader whose
/// "_Width" fades in with the first popup and out with the last. Disabled while no popup shows.
class CameraBlur : public engine::Component
{
  public:
    /// Name of the blur shader.
    std::string blurShader = "Velmar/Blur";
    float blurWidth = 4.f;
    /// The material of blurShader, made when the component is created.
    engine::Ref<engine::Material> effectiveMat;

    /// The first camera blur of the scene, looked up on every call.
    static CameraBlur* Any();

    /// Enables the pass and tweens "_Width" from 0 to blurWidth over duration (unscaled).
    void Enable(float duration);
    /// Tweens "_Width" to 0 over duration (unscaled), then disables the pass.
    void Disable(float duration);
    void DoEnable() { Enable(0.1f); }
    void DoDisable() { Disable(0.1f); }
    void UpdateBlurWidth();
    /// Bound to the controller's begin-show event: the first popup starts the blur.
    void OnPopupBeginShow(PopupContainer* container);
    /// Bound to the controller's begin-dismiss event: the last popup ends it.
    void OnPopupBeginDismiss(PopupContainer* container);
    /// The current "_Width".
    float Width() const;

    static void RegisterFields(engine::TypeBuilder<CameraBlur>& t);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void SetWidth(float width);

    engine::Ref<engine::Camera> m_camera;
    int m_effect = 0;
};
