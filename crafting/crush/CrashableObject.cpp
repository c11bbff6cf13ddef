/*
 * Swaps an intact object for its pieces, blows the pieces apart and tells the listeners, all
 * within one call.
 */
#include "crafting/crush/CrashableObject.h"

#include "engine/physics/Rigidbody.h"

void CrashableObject::Crush(const engine::Vector3& crashPosition, float impactForce)
{
    if (engine::SceneObject* whole = m_wholeObject.Get())
        whole->SetActive(false);
    if (engine::SceneObject* broken = m_brokenObject.Get())
    {
        // The pieces are switched on before their bodies are looked up and pushed.
        broken->SetActive(true);
        // The default force of 10 at an impact of 0.5 gives 5.
        const float force = m_crushForce * impactForce;
        for (engine::Rigidbody* body : broken->GetComponentsInChildren<engine::Rigidbody>())
            body->AddExplosionForce(force, crashPosition, m_crushRadious);
    }
    // Raised even if either object is unset, so the level's progress does not depend on the
    // visuals. Each call raises it again; Press stops handling input after its first crush.
    EventOnCrushed.Invoke();
}

void CrashableObject::OnCrushed()
{
    EventOnCrushed.Invoke();
}

void CrashableObject::RegisterFields(engine::TypeBuilder<CrashableObject>& t)
{
    t.Field("EventOnCrushed", &CrashableObject::EventOnCrushed);
    t.Field("m_wholeObject", &CrashableObject::m_wholeObject);
    t.Field("m_brokenObject", &CrashableObject::m_brokenObject);
    t.Field("m_crushForce", &CrashableObject::m_crushForce);
    t.Field("m_crushRadious", &CrashableObject::m_crushRadious);
    t.Method("OnCrushed", &CrashableObject::OnCrushed);
}
