/*
 * Deforms a mesh on the CPU by blending bone matrices per vertex. Skin does the work for any
 * target space: DrawMesh asks for world space and keeps the result in a reused mesh, while
 * BakeMesh asks for the renderer's local space and fills a mesh supplied by the caller. Every call
 * reads the current bone transforms, so the pose is as fresh as the call.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/render/Mesh.h"

namespace engine
{

SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

Mesh* SkinnedMeshRenderer::SharedMesh() const
{
    return m_mesh.Get();
}
void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh)
{
    m_mesh = mesh;
}

std::vector<Transform*> SkinnedMeshRenderer::Bones() const
{
    std::vector<Transform*> out;
    for (const auto& b : m_bones)
        out.push_back(b.Get());
    return out;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones)
{
    m_bones.assign(bones.begin(), bones.end());
}

// The output must be a different mesh from the source, because colours, UVs and triangles are read
// from the source after out has been cleared.
void SkinnedMeshRenderer::Skin(Mesh& out, const Matrix4x4& toSpace) const
{
    const Mesh* src = m_mesh.Get();
    if (!src)
    {
        out.Clear();
        return;
    }
    const auto& weights = src->BoneWeights();
    const auto& poses = src->BindPoses();
    const auto& verts = src->Vertices();
    const auto& normals = src->Normals();
    // Weights are used only when there is exactly one set per vertex; otherwise the vertices are
    // copied undeformed.
    const bool skinned = weights.size() == verts.size();
    // Per bone: bone to world after bind pose, then into the wanted space.
    std::vector<Matrix4x4> skin(m_bones.size());
    std::vector<bool> valid(m_bones.size(), false);
    for (size_t i = 0; i < m_bones.size(); ++i)
        if (const Transform* bone = m_bones[i].Get(); bone && i < poses.size())
        {
            // Read from right to left: the bind pose takes the vertex into bone space, the bone
            // takes it to world, and toSpace takes it on. A missing bone or one without a bind
            // pose stays invalid.
            skin[i] = toSpace * bone->LocalToWorldMatrix() * poses[i];
            valid[i] = true;
        }
    std::vector<Vector3> pv(verts.size()), pn(normals.size());
    for (size_t v = 0; v < verts.size(); ++v)
    {
        Vector3 p, n;
        float total = 0.f;
        if (skinned)
            for (int k = 0; k < 4; ++k)
            {
                const int b = weights[v].boneIndex[k];
                const float w = weights[v].weight[k];
                // Influences that cannot be used are skipped and left out of total.
                if (w <= 0.f || b < 0 || b >= static_cast<int>(skin.size()) || !valid[b])
                    continue;
                p += skin[b].MultiplyPoint3x4(verts[v]) * w;
                if (v < normals.size())
                    n += skin[b].MultiplyVector(normals[v]) * w;
                total += w;
            }
        // With no usable influence, position and normal are copied from the source unchanged,
        // which also avoids dividing by zero.
        if (total <= 0.f)
        {
            pv[v] = verts[v];
            if (v < normals.size())
                pn[v] = normals[v];
            continue;
        }
        // Dividing by the weight actually applied stops a vertex shrinking towards the origin.
        // With weights 0.5 and 0.25 the sum is divided by 0.75.
        pv[v] = p / total;
        if (v < normals.size())
            pn[v] = n.Normalized();
    }
    out.Clear();
    out.SetVertices(std::move(pv));
    out.SetNormals(std::move(pn));
    out.SetColors(src->Colors());
    for (int c = 0; c < Mesh::UvChannelCount; ++c)
    {
        if (src->UvDimension(c) == 4)
            out.SetUVs(c, std::span<const Vector4>(src->UvChannel(c)));
        else if (src->UvDimension(c) == 2)
        {
            std::vector<Vector2> uv2;
            src->GetUVs(c, uv2);
            out.SetUVs(c, std::span<const Vector2>(uv2));
        }
    }
    out.SetSubMeshCount(src->SubMeshCount());
    for (int s = 0; s < src->SubMeshCount(); ++s)
        out.SetTriangles(src->Triangles(s), s, false);
    // Must come after the vertices are set, since the pose changes the extents.
    out.RecalculateBounds();
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const
{
    // Undoes the renderer's own transform, so drawing the baked mesh with that transform puts it
    // back on the pose.
    const Matrix4x4 toLocal = GetTransform() ? GetTransform()->WorldToLocalMatrix() : Matrix4x4::Identity();
    Skin(out, toLocal);
}

const Mesh* SkinnedMeshRenderer::DrawMesh(Matrix4x4& localToWorld)
{
    // The vertices are already in world space, so another transform would move them twice.
    localToWorld = Matrix4x4::Identity();
    if (!m_mesh)
        return nullptr;
    // Created on first use, then refilled on each call, so a returned mesh changes with the next
    // DrawMesh or WorldBounds.
    if (!m_posed)
    {
        m_posed = Mesh::Create();
        m_posed->SetName("Posed");
    }
    Skin(*m_posed, Matrix4x4::Identity());
    return m_posed.Get();
}

void SkinnedMeshRenderer::OnDestroy()
{
    // The base call releases material copies; the posed mesh belongs to this class and is
    // destroyed here.
    Renderer::OnDestroy();
    if (m_posed)
        Object::Destroy(m_posed.Get());
}

} // namespace engine
