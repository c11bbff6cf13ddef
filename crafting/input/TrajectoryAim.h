#pragma once

#include "crafting/input/BaseAim.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

#include <vector>

/// Dots along the flight a throw would take without drag or collisions.
class TrajectoryAim : public BaseAim
{
  public:
    void Hide() override;
    void Show(const engine::Vector3& from, const engine::Vector3& direction, float forceFactor,
              float multiplier) override;

    /// Number of dots shown by the last Show.
    int ShownPoints() const;

    static void RegisterFields(engine::TypeBuilder<TrajectoryAim>& t);

    /// One dot of the trajectory.
    engine::TemplateRef m_pointPrefab;
    int m_maxPoints = 20;
    int m_maxAimLength = 40;
    /// Path length between two shown dots, world units.
    float m_distanceBetweenPoints = 0.5f;
    float m_timeStep = 0.1f;
    std::vector<engine::Ref<engine::SceneObject>> m_points;
    std::vector<engine::Vector3> m_aimPoses;

  protected:
    void OnCreate() override;
};
