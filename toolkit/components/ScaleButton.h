/*
 * Declares a selectable that answers presses by scaling its transform over time and raises onClick
 * separately from that animation. The pointer handlers start routines through ScaleTo, and the
 * private flags link a press to the release that follows it.
 */
#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// A button that changes its scale while pressed (grows by default) instead of its colour.
class ScaleButton : public engine::Selectable, public engine::IPointerClickHandler
{
  public:
    /// The factor applied while pressed.
    float scale = 1.15f;
    /// Seconds of each change.
    float time = 0.1f;
    engine::SceneEvent<> onClick;

    engine::Vector3 Scale0() const { return m_scale0; }
    engine::RoutineHandle ScaleRoutine() const { return m_routine; }
    bool GoingDown() const { return m_goingDown; }
    bool GoingUp() const { return m_goingUp; }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    static void RegisterFields(engine::TypeBuilder<ScaleButton>& t);

  protected:
    void OnCreate() override;
    void OnDisable() override;

  private:
    // f multiplies the resting scale, not the current one, so 1 means back to rest; the change
    // begins at whatever scale the object has now.
    void ScaleTo(float f, float t, bool up);
    engine::Routine ScaleRoutineBody(engine::Vector3 s0, engine::Vector3 s1, float t, bool up);
    void OnScaleDone(bool isUpDone);

    // Read from the transform in OnCreate; OnDisable writes it back.
    engine::Vector3 m_scale0 = engine::Vector3::One();
    engine::RoutineHandle m_routine;
    bool m_goingDown = false;
    bool m_goingUp = false;
};

} // namespace TamselExtra
