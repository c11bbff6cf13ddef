/*
 * Finds the scene object under a screen point by casting a physics ray from the camera on the same
 * object. The event mask and maximum distance limit what the ray can hit, and without an active,
 * enabled camera there is no result.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine
{

void PhysicsRaycaster::RegisterFields(TypeBuilder<PhysicsRaycaster>& t)
{
    t.Field("m_eventMask", &PhysicsRaycaster::m_eventMask);
    t.Field("m_maxDistance", &PhysicsRaycaster::m_maxDistance);
}

std::optional<RaycastResult> PhysicsRaycaster::Raycast(Vector2 screenPoint) const
{
    Camera* camera = GetComponent<Camera>();
    if (!camera || !camera->IsActiveAndEnabled())
        return std::nullopt;
    const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.f});
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, m_maxDistance, m_eventMask) || !hit.collider)
        return std::nullopt;
    RaycastResult r;
    r.object = hit.collider->GetSceneObject();
    r.camera = camera;
    // Distance and world position come from the physics hit, while the screen position is the
    // caller's point unchanged.
    r.distance = hit.distance;
    r.worldPosition = hit.point;
    r.screenPosition = screenPoint;
    return r;
}

} // namespace engine
