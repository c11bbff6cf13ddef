#pragma once

#include "engine/object/Component.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerHandlers.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// The press-and-release scale pulse of a button and its click hook. Each pulse step multiplies the
/// local scale by the ratio of the new factor to the one applied, so the rest size comes back exactly
/// at factor 1.
class RippleBase : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler
{
  public:
    /// Seconds of the press pulse.
    static constexpr float ZoomInTime = 0.1f;
    /// Seconds of the release pulse.
    static constexpr float ZoomOutTime = 0.1f;

    /// The click hook runs at most once per enabling.
    bool invokeOnce = false;
    /// Scale factor reached while pressed.
    float activeScale = 1.2f;
    /// Reacts to press and click.
    bool interactable = true;
    /// Pulses run on unscaled time.
    bool realtime = true;
    /// The click hook has run since the last reset.
    bool invoked = false;

    /// The factor applied to the local scale now (1 at rest).
    float ScaleFactor() const { return m_scaleFactor; }

    /// Starts the press pulse when interactable.
    void OnPointerDown(engine::PointerEventData& data) override;
    /// Stops the press pulse and starts the release pulse (also when not interactable).
    void OnPointerUp(engine::PointerEventData& data) override;
    /// Runs the click hook unless not interactable or already run with invokeOnce.
    void OnPointerClick(engine::PointerEventData& data) override;
    /// Clears `invoked`.
    void ResetInvokeState() { invoked = false; }

    static void RegisterFields(engine::TypeBuilder<RippleBase>& t);

  protected:
    /// The click hook; empty in the base.
    virtual void OnClicked() {}

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine PressPulse();
    engine::Routine ReleasePulse();
    float FrameTime() const;
    void Apply(float factor);

    // 1 from the start: a press before the first frame must not divide by zero.
    float m_scaleFactor = 1.f;
    engine::RoutineHandle m_press;
};
