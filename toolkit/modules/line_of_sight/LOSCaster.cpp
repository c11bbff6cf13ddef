/*
 * Sweeps rays across a view cone, records what each one hits, and turns their end points into a
 * mesh. Cast does the physics queries, BuildMesh lays out the result as a fan or as quads, and
 * CastAndBake runs both and keeps the cast and the mesh. Render draws the last baked mesh and
 * never casts, so CastAndBake has to run again whenever the view changes. The caster destroys its
 * mesh on the next bake and when it is itself destroyed.
 */
#include "toolkit/modules/line_of_sight/LOSCaster.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Text.h"
#include "engine/math/Quaternion.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace TamselExtra::LineOfSight
{

void ConeData::RegisterFields(engine::TypeBuilder<ConeData>& t)
{
    t.Field("angle", &ConeData::angle);
    t.Field("distance", &ConeData::distance);
}

void LOSCaster::RegisterFields(engine::TypeBuilder<LOSCaster>& t)
{
    t.Field("cone", &LOSCaster::cone);
    t.Field("arcLengthPerRay", &LOSCaster::arcLengthPerRay);
    t.Field("obstructionMask", &LOSCaster::obstructionMask);
    t.Field("targetMask", &LOSCaster::targetMask);
    t.Field("meshType", &LOSCaster::meshType);
    t.Field("autoRender", &LOSCaster::autoRender);
    t.Field("material", &LOSCaster::material);
}

int LOSCaster::RaySegments() const
{
    // Written as a negation so that a not-a-number spacing also gives one segment.
    if (!(arcLengthPerRay > 0.f))
        return 1;
    // A 30 degree cone of distance 8 has an arc of about 4.19; at 0.5 per ray that is 8.38, so 9
    // segments.
    const double n = std::ceil(static_cast<double>(cone.arcLength()) / static_cast<double>(arcLengthPerRay));
    if (!(n >= 1.0)) // also a not-a-number arc
        return 1;
    // The cap is tested before the conversion, as a double too large for int has no defined
    // result. The result is at least 1, which Cast needs for its division by n.
    return n > MaxRayCount ? MaxRayCount : static_cast<int>(n);
}

LOSCastData LOSCaster::Cast(engine::Vector3 position, engine::Vector3 direction, engine::Vector3 up) const
{
    LOSCastData data;
    data.position = position;
    data.direction = direction.Normalized();
    data.up = up.Normalized();
    data.coneData = cone;
    // The reduction is a fraction of the distance: 0.25 of 8 leaves a reach of 6. coneData keeps
    // 8, so BuildMesh gives an unobstructed ray a ratio of 0.75.
    const float reach = cone.distance * std::clamp(1.f - coneDistanceReduction, 0.f, 1.f);
    const int n = RaySegments();
    std::vector<LOSLine> lines;
    lines.reserve(static_cast<size_t>(n) + 1);
    // n segments need n + 1 rays, so both sides of the cone get one: 30 degrees runs from -15 to
    // 15.
    for (int i = 0; i <= n; ++i)
    {
        LOSLine line;
        const float t = static_cast<float>(i) / static_cast<float>(n);
        line.angle = (t - 0.5f) * cone.angle;
        line.sweepRatio = t;
        line.start = position;
        line.farEnd =
            position + engine::Quaternion::AngleAxis(line.angle, data.up) * (data.direction * reach);
        if (obstructionMask != 0)
            line.isHitObstruct =
                engine::Physics::Linecast(line.start, line.farEnd, line.hitObstruct, obstructionMask);
        line.nearEnd = line.isHitObstruct ? line.hitObstruct.point : line.farEnd;
        line.nearDistance = line.isHitObstruct ? line.hitObstruct.distance : reach;
        // Tests only as far as nearEnd, so a target behind an obstruction does not count. This
        // must follow the obstruction test.
        if (targetMask != 0)
            line.isHitTarget =
                engine::Physics::Linecast(line.start, line.nearEnd, line.hitTarget, targetMask);
        lines.push_back(line);
    }
    data.lines = std::move(lines);
    return data;
}

engine::Mesh* LOSCaster::BuildMesh(const LOSCastData& castData) const
{
    using engine::Vector2;
    using engine::Vector3;
    std::vector<Vector3> verts;
    std::vector<Vector3> norms;
    std::vector<Vector2> uv0;
    std::vector<Vector2> uv1;
    std::vector<int> tris;
    const float distance = castData.coneData.distance;
    // A cone of no distance reaches nothing: its rays' ratios are 0 rather than a division by zero.
    const auto ratio = [distance](const LOSLine& l)
    { return distance != 0.f ? l.nearDistance / distance : 0.f; };
    if (castData.lines && meshType == MeshType::Fan)
    {
        // The eye is vertex 0 and ray i is vertex i + 1, hence the triangle 0, i, i + 1. In uv0
        // the sweep follows a half circle from (1, 0) over (0.5, 1) to (0, 0); uv1 holds sweep and
        // distance ratio.
        verts.push_back(castData.position);
        uv0.push_back({0.5f, 0.f});
        uv1.push_back({0.5f, 0.f});
        const auto& lines = *castData.lines;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const float t = lines[i].sweepRatio;
            const float a = 3.14159265f * t;
            verts.push_back(lines[i].nearEnd);
            uv0.push_back({0.5f + 0.5f * std::cos(a), std::sin(a)});
            uv1.push_back({t, ratio(lines[i])});
            if (i > 0)
                tris.insert(tris.end(), {0, static_cast<int>(i), static_cast<int>(i) + 1});
        }
        norms.assign(verts.size(), castData.up);
    }
    else if (castData.lines && meshType == MeshType::Quads)
    {
        const auto& lines = *castData.lines;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const float t = lines[i].sweepRatio;
            // The eye is repeated for each ray so that it can carry that ray's sweep value. Ray i
            // owns vertices 2i and 2i + 1.
            verts.push_back(castData.position);
            verts.push_back(lines[i].nearEnd);
            norms.push_back(castData.up);
            norms.push_back(castData.up);
            uv0.push_back({t, 0.f});
            uv0.push_back({t, ratio(lines[i])});
            if (i > 0)
            {
                const int b = 2 * (static_cast<int>(i) - 1);
                tris.insert(tris.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
            }
        }
        uv1 = uv0;
    }
    // Without lines the arrays are empty, but a mesh is still created and returned.
    engine::Mesh* m = engine::Mesh::Create();
    m->SetName("line-of-sight-generated-" + engine::ToText(engine::Time::TimeSinceStart()));
    m->SetVertices(std::move(verts));
    m->SetNormals(std::move(norms));
    m->SetUVs(0, uv0);
    m->SetUVs(1, uv1);
    m->SetTriangles(std::move(tris));
    return m;
}

void LOSCaster::CastAndBake(engine::Vector3 position, engine::Vector3 direction, engine::Vector3 up)
{
    lastCastData = Cast(position, direction, up);
    // The old mesh has to go before the reference is overwritten, or nothing here could reach it
    // afterwards.
    if (engine::Mesh* previous = mesh.Get())
        engine::Object::DestroyImmediate(previous);
    mesh = BuildMesh(*lastCastData);
}

void LOSCaster::Render()
{
    engine::Mesh* m = mesh.Get();
    if (!m || !GetSceneObject())
        return;
    // The vertices come from world positions already, so the object's own transform must not be
    // applied again.
    engine::Graphics::DrawMesh(m, engine::Matrix4x4::Identity(), material.Get(), GetSceneObject()->Layer());
}

void LOSCaster::OnUpdate()
{
    if (autoRender)
        Render();
}

void LOSCaster::OnDestroy()
{
    // The baked mesh belongs to the caster alone.
    if (engine::Mesh* m = mesh.Get())
        engine::Object::Destroy(m);
}

} // namespace TamselExtra::LineOfSight
