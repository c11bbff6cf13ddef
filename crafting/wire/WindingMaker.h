#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
class Transform;
}

/// The authoring tool that winds wires around the area's object: ring after ring along the line
/// between two markers, each ring's bones put on the object's surface by rays cast inward. Nothing
/// calls it while the game plays; the winding command runs it and stores the wires with the area.
class WindingMaker : public engine::Component
{
  public:
    /// The wire made for each ring (a WireController template).
    engine::TemplateRef m_wireControllerPrefab;
    /// Bones per ring; at least 3.
    int m_bonesCount = 10;
    /// Distance between consecutive rings.
    float m_interval = 0.01f;
    /// How far a bone stands off the surface along the hit normal.
    float m_normalBias = 0.f;
    /// Start and end markers of the winding axis.
    engine::Ref<engine::Transform> m_winding1;
    engine::Ref<engine::Transform> m_winding2;
    /// Layers the first pass of rays hits.
    int m_rayCast = ~0;
    /// Layers the second pass hits.
    int m_rayCastSecondPass = ~0;
    /// Angle (degrees) of the first bone around the axis.
    float m_initialAngel = 0.f;
    /// Parent of the generated wires.
    engine::Ref<engine::Transform> m_wiresParent;

    /// Removes the old wires and generates every ring again; false (logged) when the settings or the
    /// template cannot make a winding.
    bool UpdateWinding();
    /// Removes every child of the wires' parent, last first.
    void ClearWires();
    /// Number of rings the markers and the interval give.
    int RingCount() const;

    static void RegisterFields(engine::TypeBuilder<WindingMaker>& t);
};
