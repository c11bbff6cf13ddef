/*
 * Turns pointer drags into knife steps and replaces wires struck at the right angle with loose
 * pieces. While the button is held, OnUpdate shifts the knife's last screen position by the
 * pointer's travel; HandleScreenPosition first runs the cut test, then casts onto the sliding
 * surface and hands the hit to the knife's mover. The cut test judges direction from an older
 * knife position, which HandleScreenPosition refreshes after several recorded moves. OnStart seeds
 * these positions before the first drag, and OnDisable clears the pieces away.
 */
#include "crafting/rubber/CutService.h"

#include "core/locator/Globals.h"
#include "crafting/camera/GameViewCamera.h"
#include "crafting/camera/SmoothDampTransform.h"
#include "crafting/rubber/AudioService.h"
#include "crafting/rubber/Knife.h"
#include "crafting/rubber/PushedWire.h"
#include "crafting/wire/WireController.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

#include <cmath>

using engine::Quaternion;
using engine::Vector3;

namespace
{
constexpr float CastRadius = 0.01f;
constexpr float CastLength = 100.f;
} // namespace

void CutService::RegisterFields(engine::TypeBuilder<CutService>& t)
{
    t.Field("m_cutServiceGameObject", &CutService::m_cutServiceGameObject);
    t.Field("m_camera", &CutService::m_camera);
    t.Field("m_knife", &CutService::m_knife);
    t.Field("m_knifeMovingMask", &CutService::m_knifeMovingMask);
    t.Field("m_wireCuttingMask", &CutService::m_wireCuttingMask);
    t.Field("m_audioService", &CutService::m_audioService);
    t.Field("m_perpendicularCosTreshhold", &CutService::m_perpendicularCosTreshhold);
}

// Looked up on each call rather than cached, so a camera assigned or taken over later is used from
// the next step on. Callers test the result for null.
engine::Camera* CutService::ViewCamera() const
{
    if (m_camera)
        return m_camera.Get();
    // The game camera is the one the player sees the area through once the area has taken it over.
    if (Globals* globals = Globals::instance.Get())
        if (GameViewCamera* view = globals->gameViewCamera.Get(); view && view->cam)
            return view->cam.Get();
    return engine::Camera::Main();
}

void CutService::OnStart()
{
    engine::Camera* camera = ViewCamera();
    if (!camera || !m_knife)
        return;
    Vector3 screen = camera->WorldToScreenPoint(m_knife->GetTransform()->Position());
    screen.z = 0.f;
    m_lastScreenHandlePos = screen;
    m_lastKnifePos = m_knife->GetTransform()->Position();
    m_prevPosCountFrame = m_lastKnifePos;
    HandleScreenPosition(screen, true);
}

void CutService::OnUpdate()
{
    // Restarting from the press point keeps the knife from jumping to a new touch: with the knife
    // at (400, 300), a press at (100, 100) leaves it there and a drag to (110, 105) asks for (410,
    // 305).
    if (engine::Input::GetMouseButtonDown(0))
        m_lastScreenHandlePos = engine::Input::MousePosition();
    if (!engine::Input::GetMouseButton(0))
        return;
    const Vector3 pointer = engine::Input::MousePosition();
    HandleScreenPosition(m_lastKnifeScreenPos + (pointer - m_lastScreenHandlePos), false);
    m_lastScreenHandlePos = pointer;
}

void CutService::OnDisable()
{
    if (m_cutServiceGameObject)
    {
        engine::Transform* parent = m_cutServiceGameObject->GetTransform();
        // Counts down so that a child leaving the list cannot shift one not yet visited.
        for (size_t i = parent->ChildCount(); i-- > 0;)
            engine::Object::Destroy(parent->GetChild(i)->GetSceneObject());
    }
    if (m_knife)
        m_knife->GetSceneObject()->SetActive(false);
}

void CutService::TryCut(engine::Camera& camera)
{
    // The test is made where the knife stands now, which can lag behind its target while it eases,
    // and not under the pointer.
    const Vector3 knifePos = m_knife->GetTransform()->Position();
    Vector3 knifeScreen = camera.WorldToScreenPoint(knifePos);
    knifeScreen.z = 0.f;
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(camera.ScreenPointToRay(knifeScreen), CastRadius, hit, CastLength,
                                     m_wireCuttingMask) ||
        !hit.collider)
        return;
    WireController* wire = hit.collider->GetSceneObject()->GetComponentInParent<WireController>();
    if (!wire)
        return;
    Vector3 motion = knifePos - m_prevPosCountFrame;
    motion.z = 0.f;
    // A knife standing on its last sample has no motion and cuts nothing.
    if (motion.SqrMagnitude() < 1e-12f)
        return;
    motion = motion.Normalized();
    const Vector3 normal = wire->ForwardVector();
    // The absolute value lets a stroke cut from either side. At 0.87 the motion may stray about
    // 29.5 degrees from the normal.
    if (std::fabs(Vector3::Dot(normal, motion)) < m_perpendicularCosTreshhold)
        return;

    // A quarter turn about z within the screen plane: a normal of (1, 0, 0) gives an up of (0, 1,
    // 0).
    const Vector3 up = Quaternion::AngleAxis(90.f, Vector3::Forward()) * normal;
    engine::Transform* piecesParent =
        m_cutServiceGameObject ? m_cutServiceGameObject->GetTransform() : nullptr;
    if (auto* piece = wire->PushedWirePrefab().InstantiateAs<PushedWire>(
            piecesParent, hit.point, Quaternion::LookRotation(Vector3::Forward(), up)))
    {
        piece->Push(normal);
        piece->SetSharedMaterial(wire->SharedMaterial());
    }
    // The cast must not find this wire again before its object goes at the end of the frame.
    if (engine::Collider* collider = hit.collider)
        collider->SetEnabled(false);
    engine::Object::Destroy(wire->GetSceneObject());
    if (m_audioService)
        m_audioService->PlayCutSound();
    Cutted.Raise(wire);
}

void CutService::HandleScreenPosition(Vector3 screenPosition, bool forceKnifeMove)
{
    engine::Camera* camera = ViewCamera();
    if (!camera || !m_knife)
        return;
    if (!forceKnifeMove)
        TryCut(*camera);

    engine::RaycastHit hit;
    Vector3 screen = screenPosition;
    screen.z = 0.f;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, CastLength, m_knifeMovingMask))
        return;
    const Vector3 p = hit.point + Vector3(0.f, 0.f, SurfaceOffset);
    SmoothDampTransform* mover = m_knife->GetSmoothDampTransform();
    if (mover)
    {
        mover->SetTargetPosition(p);
        const Vector3 up = p - m_lastKnifePos;
        // No travel gives no up direction: the blade keeps its last turn.
        if (up.SqrMagnitude() > 1e-12f)
            mover->SetTargetRotation(Quaternion::LookRotation(p - hit.normal, up));
    }
    // Short steps add up because the last position stays put until MinMove is reached: straight
    // steps of 0.02 are recorded on every second one, at 0.04. The fifth recorded move renews the
    // motion sample, so it spans at least 0.15 of path. This must follow the rotation above, which
    // needs the old position.
    if (Vector3::Distance(m_lastKnifePos, p) >= MinMove)
    {
        m_lastKnifePos = p;
        if (++m_frameSinceLastWirte >= m_frameWriteCount)
        {
            m_prevPosCountFrame = p;
            m_frameSinceLastWirte = 0;
        }
    }
    // Reached only after a surface hit, so a step that misses the surface leaves the knife's
    // screen position where it was.
    m_lastKnifeScreenPos = screenPosition;
    if (forceKnifeMove && mover)
        mover->ForceApply();
}
