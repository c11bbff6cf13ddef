#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Turns a component or an object off and on again from an interface or animation event, so that its
/// disable and enable callbacks run.
class ReEnabler : public engine::Component
{
  public:
    /// The component ReEnable restarts.
    engine::Ref<engine::Component> targetComponent;
    /// The object ReActive restarts (this component's own object when missing).
    engine::Ref<engine::SceneObject> targetObject;

    /// Disables and re-enables targetComponent when present.
    void ReEnable();
    /// Deactivates and reactivates targetObject, or the own object when it is missing.
    void ReActive();

    static void RegisterFields(engine::TypeBuilder<ReEnabler>& t);
};

} // namespace TamselExtra
