/*
 * Drives a cut-off piece from its release until it comes to rest. Push chooses by the wire's
 * normal between direct forces and a slide along a random path, and in both cases has the mesh
 * shown after a physics step. During a slide the bodies are kinematic and placed by hand;
 * afterwards they are handed back to physics with a final force. OnUpdate watches the first body
 * and, once it is low enough, schedules the freeze that makes the whole chain kinematic.
 */
#include "crafting/rubber/PushedWire.h"

#include "crafting/camera/CoroutineUtility.h"
#include "crafting/splines/BezierSplines.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"

#include <cmath>

using engine::Vector3;

void PushedWire::RegisterFields(engine::TypeBuilder<PushedWire>& t)
{
    t.Field("m_rbs", &PushedWire::m_rbs);
    t.Field("m_forceCurve", &PushedWire::m_forceCurve);
    t.Field("m_meshRenderer", &PushedWire::m_meshRenderer);
    t.Field("m_forsePower", &PushedWire::m_forsePower);
    t.Field("m_yPushCoef", &PushedWire::m_yPushCoef);
    t.Field("m_xPushCoef", &PushedWire::m_xPushCoef);
    t.Field("m_trajectorys", &PushedWire::m_trajectorys);
    t.Field("m_wireLenght", &PushedWire::m_wireLenght);
    t.Field("m_verticalMoveTime", &PushedWire::m_verticalMoveTime);
    t.Field("m_afterTrajectoryForce", &PushedWire::m_afterTrajectoryForce);
    t.Field("m_straightCos", &PushedWire::m_straightCos);
}

engine::Material* PushedWire::SharedMaterial() const
{
    return m_meshRenderer ? m_meshRenderer->SharedMaterial() : nullptr;
}

void PushedWire::SetSharedMaterial(engine::Material* material)
{
    if (m_meshRenderer)
        m_meshRenderer->SetSharedMaterial(material);
}

void PushedWire::Push(Vector3 wiresNormal)
{
    m_pushTime = engine::Time::TimeSinceStart();
    m_pushed = true;
    // With the limit at 0.1, a normal of (1, 0, 0) gives 0 and slides, while one raised 10 degrees
    // gives about 0.17 and is pushed by forces.
    if (std::fabs(Vector3::Dot(Vector3::Up(), wiresNormal)) < m_straightCos)
    {
        // The paths are drawn in world axes whatever way the piece was turned at the cut.
        for (auto& path : m_trajectorys)
            if (path)
                path->GetTransform()->SetRotation(engine::Quaternion::Identity());
        StartSlide();
    }
    else
        PushByForces(wiresNormal);
    StartRoutine(ShowAfterPhysicsStep());
}

void PushedWire::PushByForces(Vector3 normal)
{
    const int n = static_cast<int>(m_rbs.size());
    // The x force grows with the normal's vertical part and the y force with its horizontal part.
    // At a coefficient of 0.5, a share of 0 gives half the base force and a share of 1 gives all
    // of it.
    const float xShare = std::fabs(Vector3::Dot(normal, Vector3::Down()));
    const float yShare = std::fabs(Vector3::Dot(normal, Vector3::Right()));
    for (int j = 0; j < n; ++j)
    {
        engine::Rigidbody* body = m_rbs[static_cast<size_t>(j)].Get();
        if (!body)
            continue;
        body->SetIsKinematic(false);
        // Four bodies read the curve at 1, 0.75, 0.5 and 0.25. Drag uses the same factor, so the
        // bodies pushed hardest are also braked hardest.
        const float c = m_forceCurve.Evaluate(static_cast<float>(n - j) / static_cast<float>(n));
        const Vector3 force(m_forsePower.x * (m_xPushCoef + xShare * (1.f - m_xPushCoef)),
                            m_forsePower.y * (m_yPushCoef + yShare * (1.f - m_yPushCoef)), m_forsePower.z);
        body->AddForce(force * c, engine::ForceMode::Force);
        body->SetDrag(2.f * c);
    }
}

void PushedWire::StartSlide()
{
    // Kinematic bodies ignore gravity and forces, which would otherwise pull against the positions
    // set by the slide.
    for (auto& body : m_rbs)
        if (body)
            body->SetIsKinematic(true);
    std::vector<BezierSplines*> paths;
    for (auto& path : m_trajectorys)
        if (path)
            paths.push_back(path.Get());
    if (paths.empty())
    {
        // Nothing to slide along: the piece falls as it is.
        for (auto& body : m_rbs)
            if (body)
                body->SetIsKinematic(false);
        return;
    }
    // Drawn from the set paths only, so an unset entry is never picked.
    m_chosen = paths[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(paths.size())))];
    m_isSliding = true;
    StartRoutine(Slide(m_chosen.Get()));
}

engine::Routine PushedWire::Slide(BezierSplines* path)
{
    engine::Ref<BezierSplines> held(path);
    const size_t n = m_rbs.size();
    const float step = m_wireLenght / static_cast<float>(n);
    const auto place = [this, held, n, step](float t)
    {
        if (!held)
            return;
        for (size_t i = 0; i < n; ++i)
            if (m_rbs[i])
            {
                // The first body leads and the others trail by one step each. Three bodies with a
                // share of 0.3 stand at 0.3, 0.2 and 0.1 for t = 0, and at 1.0, 0.9 and 0.8 for t
                // = 1.
                const float fraction = t * (1.f - m_wireLenght) + m_wireLenght - step * static_cast<float>(i);
                m_rbs[i]->GetTransform()->SetPosition(held->GetWorldPoint(fraction));
            }
    };
    engine::Routine lerp = CoroutineUtility::LerpCoroutine(place, m_verticalMoveTime);
    co_await lerp;
    m_isSliding = false;
    // Also reached if the path was destroyed during the slide: placing stops then, but the bodies
    // are still released.
    for (auto& body : m_rbs)
        if (body)
        {
            body->SetIsKinematic(false);
            body->AddForce(m_afterTrajectoryForce, engine::ForceMode::Force);
        }
}

engine::Routine PushedWire::ShowAfterPhysicsStep()
{
    co_await engine::WaitForPhysicsStep{};
    if (m_meshRenderer)
        m_meshRenderer->SetEnabled(true);
}

void PushedWire::OnUpdate()
{
    if (!m_pushed || m_sliping || m_rbs.empty() || !m_rbs.front())
        return;
    // The first body stands for the whole chain. With the two waits of 2 seconds, no piece freezes
    // earlier than 4 seconds after its push.
    if (m_rbs.front()->GetTransform()->Position().y <= FreezeHeight &&
        engine::Time::TimeSinceStart() - m_pushTime >= FreezeDelay)
    {
        m_sliping = true;
        StartRoutine(FreezeLater());
    }
}

engine::Routine PushedWire::FreezeLater()
{
    co_await engine::WaitForSeconds(FreezeDelay);
    for (auto& body : m_rbs)
        if (body)
            body->SetIsKinematic(true);
}
