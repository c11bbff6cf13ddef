#include "crafting/wire/WindingMaker.h"

#include "crafting/wire/MaterialKeeper.h"
#include "crafting/wire/RubberGameObjectUtility.h"
#include "crafting/wire/WireController.h"
#include "engine/core/Console.h"
#include "engine/math/Quaternion.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

#include <cmath>
#include <string>

using engine::Quaternion;
using engine::Vector3;

namespace
{
constexpr float RayStart = 3.f;
constexpr float RayLength = 20.f;
} // namespace

void WindingMaker::RegisterFields(engine::TypeBuilder<WindingMaker>& t)
{
    t.Field("m_wireControllerPrefab", &WindingMaker::m_wireControllerPrefab);
    t.Field("m_bonesCount", &WindingMaker::m_bonesCount);
    t.Field("m_interval", &WindingMaker::m_interval);
    t.Field("m_normalBias", &WindingMaker::m_normalBias);
    t.Field("m_winding1", &WindingMaker::m_winding1);
    t.Field("m_winding2", &WindingMaker::m_winding2);
    t.Field("m_rayCast", &WindingMaker::m_rayCast);
    t.Field("m_rayCastSecondPass", &WindingMaker::m_rayCastSecondPass);
    t.Field("m_initialAngel", &WindingMaker::m_initialAngel);
    t.Field("m_wiresParent", &WindingMaker::m_wiresParent);
    t.Method("UpdateWinding", &WindingMaker::UpdateWinding);
    t.Method("ClearWires", &WindingMaker::ClearWires);
}

int WindingMaker::RingCount() const
{
    if (!m_winding1 || !m_winding2 || !(m_interval > 0.f))
        return 0;
    const float distance = Vector3::Distance(m_winding1->Position(), m_winding2->Position());
    // A hair of slack so markers an exact number of intervals apart keep their last ring.
    return static_cast<int>(std::floor(distance / m_interval + 1e-4f)) + 1;
}

void WindingMaker::ClearWires()
{
    if (!m_wiresParent)
        return;
    for (size_t i = m_wiresParent->ChildCount(); i-- > 0;)
    {
        engine::SceneObject* child = m_wiresParent->GetChild(i)->GetSceneObject();
        if (WireController::IsAuthoring())
            engine::Object::DestroyImmediate(child);
        else
            engine::Object::Destroy(child);
    }
}

bool WindingMaker::UpdateWinding()
{
    if (!m_winding1 || !m_winding2 || !m_wiresParent)
    {
        engine::Console::LogError("WindingMaker: the two markers and the wires' parent must be set");
        return false;
    }
    if (m_bonesCount < 3 || !(m_interval > 0.f))
    {
        engine::Console::LogError(
            "WindingMaker: a winding needs at least 3 bones and an interval above 0, got " +
            std::to_string(m_bonesCount) + " and " + std::to_string(m_interval));
        return false;
    }
    const int templateLayer = engine::Layers::NameToLayer("TemplateWire");
    if (templateLayer < 0)
    {
        engine::Console::LogError("WindingMaker: there is no layer named TemplateWire");
        return false;
    }
    ClearWires();
    const Vector3 start = m_winding1->Position();
    const Vector3 end = m_winding2->Position();
    const Vector3 axis = (end - start).Normalized();
    // The rays sweep a level circle that is then turned onto the axis. For axes parallel to the screen
    // the turned axis is level already; for others it is levelled here, or the sweep would be a cone.
    Vector3 base = Quaternion::Euler(90.f, 0.f, 0.f) * axis;
    base.y = 0.f;
    base = base.SqrMagnitude() > 1e-8f ? base.Normalized() : Vector3(1.f, 0.f, 0.f);
    const Quaternion toAxis = Quaternion::FromToRotation(Vector3::Down(), axis);
    // The bones share the whole turn, as the ring mesh spreads them, so the closing bone leads back into
    // the first. A turn over (bones - 2) would lay the last two bones on the first two and twist the
    // ring where it starts.
    const float step = 360.f / static_cast<float>(m_bonesCount);
    const int rings = RingCount();
    for (int k = 0; k < rings; ++k)
    {
        const Vector3 centre = Vector3::MoveTowards(start, end, m_interval * static_cast<float>(k));
        WireController* wire = m_wireControllerPrefab.InstantiateAs<WireController>(m_wiresParent.Get());
        if (!wire)
        {
            engine::Console::LogError("WindingMaker: the wire template '" + m_wireControllerPrefab.Name() +
                                      "' has no WireController");
            return false;
        }
        const auto placeBones = [&](int mask)
        {
            for (int b = 0; b < m_bonesCount; ++b)
            {
                const float angle = m_initialAngel + step * static_cast<float>(b);
                const Vector3 dir = toAxis * (Quaternion::AngleAxis(angle, Vector3::Up()) * base);
                engine::RaycastHit hit;
                if (!engine::Physics::Raycast(centre + dir * RayStart, -dir, hit, RayLength, mask))
                    continue;
                const Vector3 offset = Vector3::ProjectOnPlane(hit.normal * m_normalBias, axis);
                // The wire's own object first: its bones are below it and would move with it.
                if (b == 0)
                    wire->GetTransform()->SetPosition(hit.point + offset);
                wire->SetWireBonePosition(hit.point + offset, b);
            }
        };
        placeBones(m_rayCast);
        wire->UpdateWire();
        wire->SetIsConvex(true);
        const int layer = wire->GetSceneObject()->Layer();
        RubberGameObjectUtility::MoveToLayer(wire->GetSceneObject(), templateLayer);
        placeBones(m_rayCastSecondPass);
        RubberGameObjectUtility::MoveToLayer(wire->GetSceneObject(), layer);
        wire->UpdateWire();
        wire->SetIsConvex(false);
    }
    if (auto* keeper = m_wiresParent->GetSceneObject()->GetComponent<MaterialKeeper>())
        keeper->UpdateMaterials();
    return true;
}
