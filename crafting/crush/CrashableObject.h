#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

/// Something the press breaks: the whole object gives way to its pieces, which fly apart from the
/// crash point.
class CrashableObject : public engine::Component
{
  public:
    /// Swaps to the pieces, pushes each by m_crushForce x impactForce from crashPosition (none at zero
    /// impact), then raises EventOnCrushed.
    void Crush(const engine::Vector3& crashPosition, float impactForce);
    /// Raises EventOnCrushed only (bound in content).
    void OnCrushed();

    static void RegisterFields(engine::TypeBuilder<CrashableObject>& t);

    engine::SceneEvent<> EventOnCrushed;
    engine::Ref<engine::SceneObject> m_wholeObject;
    engine::Ref<engine::SceneObject> m_brokenObject;
    float m_crushForce = 10.f;
    float m_crushRadious = 10.f;
};
