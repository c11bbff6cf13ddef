/*
 * Moves a dragged tool over the scene and lets it scrape what lies beneath. While enabled, the
 * tool listens to the input controller; each drag event casts a ray from the camera through the
 * pointer, places the tool at the hit and then calls OnInputHandled. DefaultBrush uses that call
 * to cast a second ray from the tool itself and stamp its brush into the TextureDrawer it finds.
 */
#include "crafting/drawing/InteractableObject.h"

#include "crafting/drawing/TextureDrawer.h"
#include "crafting/input/InputController.h"
#include "engine/math/Ray.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Brenwick::Models::InteractableObjects
{

void InteractableObject::OnEnable()
{
    // Enabling replaces whatever camera the registered field held with the current main camera.
    m_mainCamera = engine::Camera::Main();
    if (InputController* input = m_inputController.Get())
    {
        // The Ref lets a late drag event find out that the tool no longer exists.
        const engine::Ref<InteractableObject> self(this);
        m_dragToken = input->SubscribeInputDrag(
            [self]
            {
                if (InteractableObject* tool = self.Get())
                    tool->OnDrag();
            });
        m_subscribed = true;
    }
}

void InteractableObject::OnDisable()
{
    if (InputController* input = m_inputController.Get(); input && m_subscribed)
        input->UnsubscribeInputDrag(m_dragToken);
    m_subscribed = false;
}

void InteractableObject::OnDrag()
{
    if (!IsCanMove())
        return;
    const engine::Camera* camera = m_mainCamera.Get();
    const InputController* input = m_inputController.Get();
    if (camera && input)
    {
        const engine::Vector2 pointer = input->InputPosition();
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0.f)),
                                     hit, engine::math::Infinity, m_moveLayers))
            GetTransform()->SetPosition(hit.point + m_MoveOffset);
    }
    // The work runs even when the pointer's ray hit nothing; the tool then acts from its previous
    // position.
    OnInputHandled();
}

void InteractableObject::RegisterFields(engine::TypeBuilder<InteractableObject>& t)
{
    t.Field("m_inputController", &InteractableObject::m_inputController);
    t.Field("m_MoveOffset", &InteractableObject::m_MoveOffset);
    t.Field("m_moveLayers", &InteractableObject::m_moveLayers);
    t.Field("m_mainCamera", &InteractableObject::m_mainCamera);
}

void DefaultBrush::Clean()
{
    // A zero direction describes no ray, so there is nothing to probe.
    if (m_rayDirection.SqrMagnitude() <= 0.f)
        return;
    engine::RaycastHit hit;
    // With the default direction (0, -1, 0) and length 1, the probe reaches surfaces up to one
    // unit below the offset origin.
    const engine::Ray probe(GetTransform()->Position() + m_originOffset, m_rayDirection);
    if (!engine::Physics::Raycast(probe, hit, m_rayLength, m_cleaningLayer) || !hit.collider)
        return;
    // The search goes up through the parents, so the collider may sit on a child of the object
    // that carries the drawer.
    if (auto* drawer = hit.collider->GetSceneObject()->GetComponentInParent<Helpers::TextureDrawer>())
        drawer->DrawTexture(hit.textureCoord, m_brushData.Get());
}

void DefaultBrush::RegisterFields(engine::TypeBuilder<DefaultBrush>& t)
{
    t.Field("m_brushData", &DefaultBrush::m_brushData);
    t.Field("m_rayLength", &DefaultBrush::m_rayLength);
    t.Field("m_originOffset", &DefaultBrush::m_originOffset);
    t.Field("m_rayDirection", &DefaultBrush::m_rayDirection);
    t.Field("m_cleaningLayer", &DefaultBrush::m_cleaningLayer);
}

} // namespace Brenwick::Models::InteractableObjects
