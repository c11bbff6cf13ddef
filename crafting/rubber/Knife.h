#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class SmoothDampTransform;

namespace engine
{
class Transform;
}

/// The knife of the wire area: its object eases toward the targets the cut service gives it; the
/// visible blade may be held upright, turning only about the screen's axis.
class Knife : public engine::Component
{
  public:
    engine::Ref<SmoothDampTransform> m_smoothDampTransform;
    /// The blade turns about z only.
    bool m_lockYXAxies = false;
    /// The visible knife.
    engine::Ref<engine::Transform> m_knifeView;

    SmoothDampTransform* GetSmoothDampTransform() const { return m_smoothDampTransform.Get(); }

    static void RegisterFields(engine::TypeBuilder<Knife>& t);

  protected:
    // Sits after the SmoothDampTransform on the knife's object, so this runs after the frame's move.
    void OnLateUpdate() override;
};
