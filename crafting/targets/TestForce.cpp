/*
 * Casts a ray from the main camera through the pointer when mouse button 0 is released, and gives
 * the rigid body it hits an impulse along that ray.
 */
#include "crafting/targets/TestForce.h"

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

void TestForce::OnUpdate()
{
    if (!engine::Input::GetMouseButtonUp(0))
        return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
    engine::RaycastHit hit;
    // The ray can also hit a collider that has no rigid body.
    if (!engine::Physics::Raycast(ray, hit) || !hit.rigidbody)
        return;
    // Freed first, because a kinematic body does not respond to forces.
    hit.rigidbody->SetIsKinematic(false);
    hit.rigidbody->AddForce(ray.direction * m_force, engine::ForceMode::Impulse);
}

void TestForce::RegisterFields(engine::TypeBuilder<TestForce>& t)
{
    t.Field("m_force", &TestForce::m_force);
}
