/*
 * Builds a closed tube whose cross-sections are skinned to a ring of bones. The bone positions and
 * rotations computed here serve twice: the tube follows the same circle as the bones, and the bind
 * poses are the inverses of the bones' rest poses, so bones placed by BonePosition and
 * BoneRotation leave the mesh undeformed. Create returns a new mesh on each call and keeps no
 * reference to it.
 */
#include "crafting/wire/WireRingMesh.h"

#include "engine/content/AssetFields.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGenerators.h"

#include <algorithm>
#include <cmath>

using engine::Quaternion;
using engine::Vector3;

namespace
{
constexpr float Tau = 6.28318530718f;

// The angle is given in full turns: 0.25 gives (0, 0, radius) and 0.5 gives (-radius, 0, 0).
Vector3 OnCircle(float radius, float turn)
{
    return {radius * std::cos(turn * Tau), 0.f, radius * std::sin(turn * Tau)};
}
} // namespace

Vector3 WireRingMesh::BonePosition(const Settings& s, int bone)
{
    return OnCircle(s.radius, static_cast<float>(bone) / static_cast<float>(s.bonesCount));
}

// The modulo lets the last bone face bone 0. The extra rotation is multiplied on the right, so it
// turns about the bone's own axes after the aiming.
Quaternion WireRingMesh::BoneRotation(const Settings& s, int bone, Vector3 additionalRotation)
{
    const Vector3 here = BonePosition(s, bone);
    const Vector3 next = BonePosition(s, (bone + 1) % s.bonesCount);
    return Quaternion::LookRotation(next - here, here) * Quaternion::Euler(additionalRotation);
}

engine::Mesh* WireRingMesh::Create(const Settings& in, Vector3 additionalRotation)
{
    // Checked before anything else because the bone count is a divisor and a modulus below; the
    // other two counts are raised to a usable minimum instead of being refused.
    if (in.bonesCount < 3)
        return nullptr;
    Settings s = in;
    s.segmentsPerBone = std::max(1, s.segmentsPerBone);
    s.sides = std::max(3, s.sides);
    const int rings = s.bonesCount * s.segmentsPerBone;
    std::vector<Vector3> vertices, normals;
    std::vector<engine::BoneWeight> weights;
    for (int r = 0; r < rings; ++r)
    {
        const float turn = static_cast<float>(r) / static_cast<float>(rings);
        const Vector3 centre = OnCircle(s.radius, turn);
        const Vector3 out = centre.Normalized();
        const Vector3 up{0.f, 1.f, 0.f};
        // Between bone b and the next, by how far along the arc the section lies.
        const int bone = r / s.segmentsPerBone;
        // With 3 sections per bone, section 4 belongs to bone 1 with along = 1/3, so it weighs 2/3
        // on bone 1 and 1/3 on bone 2. With 10 bones, section 29 blends bone 9 with bone 0. The
        // two weights add up to 1.
        const float along = static_cast<float>(r % s.segmentsPerBone) / static_cast<float>(s.segmentsPerBone);
        engine::BoneWeight w;
        w.boneIndex[0] = bone;
        w.boneIndex[1] = (bone + 1) % s.bonesCount;
        w.weight[0] = 1.f - along;
        w.weight[1] = along;
        for (int k = 0; k < s.sides; ++k)
        {
            const float a = static_cast<float>(k) / static_cast<float>(s.sides) * Tau;
            const Vector3 n = out * std::cos(a) + up * std::sin(a);
            vertices.push_back(centre + n * s.thickness);
            normals.push_back(n);
            weights.push_back(w);
        }
    }
    std::vector<int> triangles;
    for (int r = 0; r < rings; ++r)
        for (int k = 0; k < s.sides; ++k)
        {
            // Both directions wrap, so the tube closes without duplicate vertices. With 30
            // sections of 6 sides, the last quad (r = 29, k = 5) has a = 179, b = 174, c = 5 and d
            // = 0.
            const int a = r * s.sides + k;
            const int b = r * s.sides + (k + 1) % s.sides;
            const int c = ((r + 1) % rings) * s.sides + k;
            const int d = ((r + 1) % rings) * s.sides + (k + 1) % s.sides;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    // One bind pose per bone, in the order the bone weights index them. The additional rotation
    // must equal the one the bones carry at rest, or the tube is twisted around them.
    std::vector<engine::Matrix4x4> bindPoses;
    for (int b = 0; b < s.bonesCount; ++b)
        bindPoses.push_back(engine::Matrix4x4::TRS(BonePosition(s, b), BoneRotation(s, b, additionalRotation),
                                                   {1.f, 1.f, 1.f})
                                .Inverse());
    engine::Mesh* mesh = engine::Mesh::Create();
    mesh->SetName("WireRing");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindPoses(std::move(bindPoses));
    return mesh;
}

void WireRingMesh::RegisterGenerator()
{
    // No field sets the additional rotation, so generated rings take Create's default of (0, 90,
    // 0). Fewer than 3 bones makes the generator return null.
    engine::MeshGenerators::Register("WireRing",
                                     [](engine::AssetFields& p)
                                     {
                                         Settings s;
                                         p.Read("bonesCount", s.bonesCount);
                                         p.Read("radius", s.radius);
                                         p.Read("thickness", s.thickness);
                                         p.Read("segmentsPerBone", s.segmentsPerBone);
                                         p.Read("sides", s.sides);
                                         return Create(s);
                                     });
}
