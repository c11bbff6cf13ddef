#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <optional>
#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra::LineOfSight
{

/// The opening and reach of a horizontal view cone.
struct ConeData
{
    /// Full opening, degrees.
    float angle = 30.f;
    /// World units.
    float distance = 8.f;

    /// Length of the far arc.
    float arcLength() const { return angle * distance * 0.017453292f; }

    static void RegisterFields(engine::TypeBuilder<ConeData>& t);
};

/// One ray of a cast.
struct LOSLine
{
    /// Degrees from the axis.
    float angle = 0.f;
    /// 0..1 along the sweep.
    float sweepRatio = 0.f;
    /// The eye.
    engine::Vector3 start;
    /// Where the ray would end unobstructed.
    engine::Vector3 farEnd;
    /// Where it ends.
    engine::Vector3 nearEnd;
    float nearDistance = 0.f;
    bool isHitObstruct = false;
    engine::RaycastHit hitObstruct;
    bool isHitTarget = false;
    engine::RaycastHit hitTarget;
};

/// The result of one cast.
struct LOSCastData
{
    engine::Vector3 position;
    /// Unit axis of the cone.
    engine::Vector3 direction;
    /// Unit axis of the sweep.
    engine::Vector3 up;
    /// The configured cone (not reduced).
    ConeData coneData;
    /// In sweep order; absent lays out no mesh at all.
    std::optional<std::vector<LOSLine>> lines;
};

} // namespace TamselExtra::LineOfSight
