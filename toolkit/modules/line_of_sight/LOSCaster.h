#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "toolkit/modules/line_of_sight/LOSCastData.h"

#include <optional>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra::LineOfSight
{

/// Casts a fan of rays over a horizontal cone, each stopped by the first obstruction and tested for
/// targets, and bakes the result into a world-space mesh it can draw every frame.
class LOSCaster : public engine::Component
{
  public:
    using ConeData = LineOfSight::ConeData;

    enum class MeshType
    {
        Fan = 0,
        Quads = 1
    };

    /// Most rays of one cast (n + 1 lines with n at most this): a tiny spacing must not make a cast
    /// that never ends.
    static constexpr int MaxRayCount = 1024;

    ConeData cone;
    /// Spacing of the rays along the far arc.
    float arcLengthPerRay = 1.f;
    int obstructionMask = 0;
    int targetMask = 0;
    MeshType meshType = MeshType::Fan;
    bool autoRender = false;
    engine::Ref<engine::Material> material;
    /// The last baked mesh.
    engine::Ref<engine::Mesh> mesh;
    std::optional<LOSCastData> lastCastData;
    /// Share of the distance cut off, 0..1.
    float coneDistanceReduction = 0.f;

    /// Number of segments n of a cast (n + 1 rays): the far arc over the spacing, rounded up, kept
    /// within 1..MaxRayCount (a zero arc or a spacing of 0 or less gives 1: the two edge rays).
    int RaySegments() const;
    LOSCastData Cast(engine::Vector3 position, engine::Vector3 direction, engine::Vector3 up) const;
    engine::Mesh* BuildMesh(const LOSCastData& castData) const;
    /// Casts, destroys the previous mesh and keeps the new one.
    void CastAndBake(engine::Vector3 position, engine::Vector3 direction, engine::Vector3 up);
    /// Draws the baked mesh for this frame on the caster's layer (its vertices are world positions).
    void Render();

    static void RegisterFields(engine::TypeBuilder<LOSCaster>& t);

  protected:
    void OnUpdate() override;
    void OnDestroy() override;
};

} // namespace TamselExtra::LineOfSight
