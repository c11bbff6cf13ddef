#pragma once

#include "engine/object/Object.h"
#include "engine/time/Routine.h"

#include <cstddef>

namespace engine
{

class SceneObject;
class Transform;

/// Base of the behaviour attached to scene objects. The callbacks and their order are written down
/// once, in engine/frame/Engine.h; this class only declares them.
class Component : public Object
{
  public:
    Component();
    ~Component() override;

    /// The object this component is attached to (never null once attached).
    SceneObject* GetSceneObject() const { return m_object; }
    /// The transform of the object this component is attached to.
    Transform* GetTransform() const;

    /// The component's own enabled flag.
    bool Enabled() const { return m_enabled; }
    /// Enables or disables the component: per-frame calls stop while disabled (OnEnable/OnDisable
    /// run when the object is active).
    void SetEnabled(bool enabled);
    /// True when enabled and the object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// The first component of type T on the same object, or null.
    template <typename T> T* GetComponent() const;

    /// Starts a routine hosted by this component; it runs at once up to its first wait. Routines stop
    /// when this component is destroyed or its object becomes inactive (not when it is only disabled).
    RoutineHandle StartRoutine(Routine routine);
    /// Stops a routine started on this component; an unknown or finished handle is ignored.
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine hosted by this component.
    void StopAllRoutines();

    /// True after the first-frame callback ran.
    bool HasStarted() const { return m_started; }
    /// True after the creation callback ran.
    bool HasCreated() const { return m_created; }

  protected:
    /// Once, when the component first exists on an active object (or when its object first becomes active).
    virtual void OnCreate() {}
    /// Each time the component becomes enabled on an active object.
    virtual void OnEnable() {}
    /// Once, before the component's first per-frame call.
    virtual void OnStart() {}
    /// Every frame while active and enabled.
    virtual void OnUpdate() {}
    /// Every physics step (fixed step of scaled time) while active and enabled.
    virtual void OnPhysicsStep() {}
    /// Every frame after all per-frame calls, while active and enabled.
    virtual void OnLateUpdate() {}
    /// Each time the component stops being enabled on an active object (also before destruction).
    virtual void OnDisable() {}
    /// Once, when the component is destroyed (only when its creation callback ran).
    virtual void OnDestroy() {}
    /// When the application is paused (true) or resumed (false).
    virtual void OnPause(bool paused) { (void)paused; }
    /// When the application gains (true) or loses (false) focus.
    virtual void OnFocus(bool focused) { (void)focused; }

    void DestroyNow() override;

  private:
    friend class SceneObject;
    friend class Lifecycle;

    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_enableSent = false; // OnEnable ran and OnDisable has not
    bool m_destroyed = false;
    size_t m_slot = 0;      // index in the frame loop's component list
    size_t m_startSlot = 0; // index in the list of components waiting for their first frame
};

} // namespace engine

#include "engine/object/SceneObject.h"

template <typename T> T* engine::Component::GetComponent() const
{
    return m_object ? m_object->GetComponent<T>() : nullptr;
}
