/*
 * Gives each mesh copy its own animation phase through vertex data instead of a material value.
 * OnCreate settles the filter and the phase, then hands over to SetOffset, which reads the whole
 * channel, changes one component and writes it back.
 */
#include "core/rendering/VertexAnimationShifter.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <vector>

namespace VertexAnimation
{

void VertexAnimationShifter::OnCreate()
{
    if (!filter)
        filter = GetComponent<engine::MeshFilter>();
    // The picked phase goes to the mesh alone; the offset field keeps its value. With offset 0, a
    // random 0.4567 gives phase 456.
    int value = offset;
    if (value <= 0)
        // Value() may return exactly 1; the phase stays inside 0..999.
        value = std::min(999, static_cast<int>(engine::Random::Shared().Value() * 1000.f));
    SetOffset(value);
}

void VertexAnimationShifter::SetOffset(int value)
{
    engine::MeshFilter* meshFilter = filter.Get();
    if (!meshFilter)
    {
        engine::Console::LogWarning("VertexAnimationShifter on " + GetSceneObject()->Name() +
                                    " has no mesh filter");
        return;
    }
    engine::Mesh* mesh = meshFilter->GetMesh();
    std::vector<engine::Vector4> uvs;
    mesh->GetUVs(3, uvs);
    // A mesh without the channel gets one, so the shader still sees this copy's phase.
    if (uvs.size() != static_cast<size_t>(mesh->VertexCount()))
        uvs.assign(mesh->VertexCount(), engine::Vector4());
    // Just z changes, so x, y and w of an already filled channel survive.
    for (engine::Vector4& uv : uvs)
        uv.z = static_cast<float>(value);
    mesh->SetUVs(3, uvs);
}

void VertexAnimationShifter::RegisterFields(engine::TypeBuilder<VertexAnimationShifter>& t)
{
    t.Field("filter", &VertexAnimationShifter::filter);
    t.Field("offset", &VertexAnimationShifter::offset);
    t.Method("SetOffset", &VertexAnimationShifter::SetOffset);
}

} // namespace VertexAnimation
