/*
 * Builds a skinned tube ring by ring and offers it to content under a generator name. Ring centres
 * and bind poses both come from BonePosition, so skin and skeleton agree at rest. Bones driven
 * with this mesh need the same layout, or the strip is bent before anything moves.
 */
#include "crafting/rubber/WireStripMesh.h"

#include "engine/content/AssetFields.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGenerators.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Vector3;

namespace
{
constexpr float Tau = 6.28318530718f;
}

Vector3 WireStripMesh::BonePosition(const Settings& s, int bone)
{
    // The lower bound of one gap keeps a single bone from dividing by zero. With the defaults the
    // step is 0.9 / 7, about 0.129, from bone 0 at y = 0.45 down to bone 7 at -0.45.
    const float step = s.length / static_cast<float>(std::max(1, s.bonesCount - 1));
    return {0.f, s.length * 0.5f - step * static_cast<float>(bone), 0.f};
}

engine::Mesh* WireStripMesh::Create(const Settings& in)
{
    if (in.bonesCount < 2)
        return nullptr;
    Settings s = in;
    s.segmentsPerBone = std::max(1, s.segmentsPerBone);
    s.sides = std::max(3, s.sides);
    // Neighbouring spans share a ring, hence the + 1: 8 bones with 3 segments give 7 * 3 + 1 = 22
    // rings, or 132 vertices at 6 sides.
    const int sections = (s.bonesCount - 1) * s.segmentsPerBone + 1;
    std::vector<Vector3> vertices, normals;
    std::vector<engine::BoneWeight> weights;
    for (int r = 0; r < sections; ++r)
    {
        // The last ring would open a span past the last bone, so it is kept in the final one: ring
        // 21 gets bone 6 with along = 1, full weight on bone 7.
        const int bone = std::min(r / s.segmentsPerBone, s.bonesCount - 2);
        const float along =
            static_cast<float>(r - bone * s.segmentsPerBone) / static_cast<float>(s.segmentsPerBone);
        const Vector3 centre = Vector3::Lerp(BonePosition(s, bone), BonePosition(s, bone + 1), along);
        engine::BoneWeight w;
        w.boneIndex[0] = bone;
        w.boneIndex[1] = bone + 1;
        w.weight[0] = 1.f - along;
        w.weight[1] = along;
        for (int k = 0; k < s.sides; ++k)
        {
            const float a = static_cast<float>(k) / static_cast<float>(s.sides) * Tau;
            const Vector3 n{std::cos(a), 0.f, std::sin(a)};
            vertices.push_back(centre + n * s.thickness);
            normals.push_back(n);
            weights.push_back(w);
        }
    }
    std::vector<int> triangles;
    for (int r = 0; r + 1 < sections; ++r)
        for (int k = 0; k < s.sides; ++k)
        {
            // a and b lie on this ring, c and d on the next; the modulo joins the last side to the
            // first. The ends stay open.
            const int a = r * s.sides + k;
            const int b = r * s.sides + (k + 1) % s.sides;
            const int c = (r + 1) * s.sides + k;
            const int d = (r + 1) * s.sides + (k + 1) % s.sides;
            triangles.insert(triangles.end(), {a, b, c, b, d, c});
        }
    std::vector<engine::Matrix4x4> bindPoses;
    // Each matrix undoes its bone's rest placement, so a bone at rest leaves its vertices where
    // they were built.
    for (int b = 0; b < s.bonesCount; ++b)
        bindPoses.push_back(
            engine::Matrix4x4::TRS(BonePosition(s, b), engine::Quaternion::Identity(), {1.f, 1.f, 1.f})
                .Inverse());
    engine::Mesh* mesh = engine::Mesh::Create();
    mesh->SetName("WireStrip");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindPoses(std::move(bindPoses));
    return mesh;
}

void WireStripMesh::RegisterGenerator()
{
    engine::MeshGenerators::Register("WireStrip",
                                     [](engine::AssetFields& p)
                                     {
                                         Settings s;
                                         p.Read("bonesCount", s.bonesCount);
                                         p.Read("length", s.length);
                                         p.Read("thickness", s.thickness);
                                         p.Read("segmentsPerBone", s.segmentsPerBone);
                                         p.Read("sides", s.sides);
                                         return Create(s);
                                     });
}
