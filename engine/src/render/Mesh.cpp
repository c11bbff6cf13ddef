/*
 * Holds mesh data: vertices, per-vertex channels, bind poses, bounds and one index list per
 * sub-mesh. Setters compare lengths and indices with the current vertex count, so vertices must be
 * set before the data that refers to them; a rejected call logs an error and leaves the old data.
 * A build function can be queued to fill the mesh later, and methods that touch the data call
 * Ensure first so that they see the built result.
 */
#include "engine/render/Mesh.h"

#include "RenderAssets.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

namespace engine
{
namespace
{
// Triangles and UvChannel return references, so they need lasting empty lists to hand out for an
// index out of range.
const std::vector<int> NoIndices;
const std::vector<Vector4> NoUvs;

bool CheckLength(const char* what, size_t got, int vertexCount)
{
    if (got == static_cast<size_t>(vertexCount))
        return true;
    Console::LogError(Format("Mesh.{0}: {1} values for {2} vertices", what, got, vertexCount));
    return false;
}

bool CheckChannel(const char* what, int channel)
{
    if (channel >= 0 && channel < Mesh::UvChannelCount)
        return true;
    Console::LogError(Format("Mesh.{0}: no texture-coordinate channel {1}", what, channel));
    return false;
}
} // namespace

// Starts with one empty sub-mesh, the minimum that SetSubMeshCount and Clear also keep.
Mesh::Mesh() : m_subMeshes(1) {}

Mesh* Mesh::Create()
{
    auto* m = new Mesh();
    render_detail::TrackAsset(m);
    return m;
}

// Only stores the function; a second call before the build has run replaces the first.
void Mesh::BuildOnFirstUse(std::function<void(Mesh&)> build)
{
    m_pendingBuild = std::move(build);
}

void Mesh::RunPendingBuild() const
{
    // Taken out first: the build's own setters come back through Ensure.
    std::function<void(Mesh&)> build = std::move(m_pendingBuild);
    // A moved-from std::function may still hold something, so it is emptied explicitly to keep the
    // build from running twice.
    m_pendingBuild = nullptr;
    // The build fills in a mesh that callers see as const, hence the cast.
    build(const_cast<Mesh&>(*this));
}

Mesh* Mesh::Copy(const Mesh& source)
{
    // The fields are read directly below, so a queued build has to fill the source first.
    source.Ensure();
    Mesh* m = Create();
    m->m_vertices = source.m_vertices;
    m->m_normals = source.m_normals;
    m->m_colors = source.m_colors;
    m->m_uvs = source.m_uvs;
    m->m_uvDims = source.m_uvDims;
    m->m_boneWeights = source.m_boneWeights;
    m->m_bindPoses = source.m_bindPoses;
    m->m_subMeshes = source.m_subMeshes;
    m->m_bounds = source.m_bounds;
    m->SetName(source.Name());
    return m;
}

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    Ensure();
    m_vertices = std::move(vertices);
}

void Mesh::SetNormals(std::vector<Vector3> normals)
{
    Ensure();
    // An empty list skips the length check and removes the normals; colours, texture coordinates
    // and bone weights follow the same rule.
    if (normals.empty() || CheckLength("SetNormals", normals.size(), VertexCount()))
        m_normals = std::move(normals);
}

void Mesh::SetColors(std::vector<Color> colors)
{
    Ensure();
    if (colors.empty() || CheckLength("SetColors", colors.size(), VertexCount()))
        m_colors = std::move(colors);
}

int Mesh::UvDimension(int channel) const
{
    Ensure();
    return channel >= 0 && channel < UvChannelCount ? m_uvDims[channel] : 0;
}

void Mesh::GetUVs(int channel, std::vector<Vector4>& out) const
{
    Ensure();
    out.clear();
    if (CheckChannel("GetUVs", channel))
        out = m_uvs[channel];
}

void Mesh::GetUVs(int channel, std::vector<Vector2>& out) const
{
    Ensure();
    out.clear();
    if (!CheckChannel("GetUVs", channel))
        return;
    out.reserve(m_uvs[channel].size());
    // Entries are stored with four components, so z and w are dropped here.
    for (const Vector4& v : m_uvs[channel])
        out.emplace_back(v.x, v.y);
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs)
{
    Ensure();
    if (!CheckChannel("SetUVs", channel) ||
        (!uvs.empty() && !CheckLength("SetUVs", uvs.size(), VertexCount())))
        return;
    auto& c = m_uvs[channel];
    c.clear();
    for (const Vector2& v : uvs)
        c.emplace_back(v.x, v.y, 0.f, 0.f);
    // Records how many components the caller supplied, since the stored form is four wide either
    // way; 0 marks an empty channel.
    m_uvDims[channel] = uvs.empty() ? 0 : 2;
}

void Mesh::SetUVs(int channel, std::span<const Vector4> uvs)
{
    Ensure();
    if (!CheckChannel("SetUVs", channel) ||
        (!uvs.empty() && !CheckLength("SetUVs", uvs.size(), VertexCount())))
        return;
    m_uvs[channel].assign(uvs.begin(), uvs.end());
    m_uvDims[channel] = uvs.empty() ? 0 : 4;
}

const std::vector<Vector4>& Mesh::UvChannel(int channel) const
{
    Ensure();
    return channel >= 0 && channel < UvChannelCount ? m_uvs[channel] : NoUvs;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights)
{
    Ensure();
    if (weights.empty() || CheckLength("SetBoneWeights", weights.size(), VertexCount()))
        m_boneWeights = std::move(weights);
}

void Mesh::SetSubMeshCount(int count)
{
    Ensure();
    // Growing adds empty sub-meshes and shrinking discards the last ones. A count of 0 or less
    // becomes 1.
    m_subMeshes.resize(static_cast<size_t>(count < 1 ? 1 : count));
}

const std::vector<int>& Mesh::Triangles(int subMesh) const
{
    Ensure();
    return subMesh >= 0 && subMesh < SubMeshCount() ? m_subMeshes[subMesh] : NoIndices;
}

std::vector<int> Mesh::AllTriangles() const
{
    Ensure();
    std::vector<int> out;
    for (const auto& s : m_subMeshes)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}

void Mesh::SetTriangles(std::vector<int> indices, int subMesh, bool calculateBounds)
{
    Ensure();
    if (subMesh < 0 || subMesh >= SubMeshCount())
    {
        Console::LogError(Format("Mesh.SetTriangles: no sub-mesh {0} (count {1})", subMesh, SubMeshCount()));
        return;
    }
    if (indices.size() % 3 != 0)
    {
        Console::LogError(
            Format("Mesh.SetTriangles: {0} indices is not a whole number of triangles", indices.size()));
        return;
    }
    // The whole list is checked before it is stored, so one bad index leaves the sub-mesh
    // unchanged. With 4 vertices, the valid indices are 0 to 3.
    for (int i : indices)
        if (i < 0 || i >= VertexCount())
        {
            Console::LogError(Format("Mesh.SetTriangles: index {0} outside {1} vertices", i, VertexCount()));
            return;
        }
    m_subMeshes[subMesh] = std::move(indices);
    if (calculateBounds)
        RecalculateBounds();
}

void Mesh::RecalculateBounds()
{
    Ensure();
    if (m_vertices.empty())
    {
        m_bounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 5 and 7 give 5 to 7,
    // not 0 to 7.
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (const Vector3& v : m_vertices)
    {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

// Sums the face normals at each vertex across all sub-meshes, then normalizes, so faces that share
// a vertex index are smoothed together.
void Mesh::RecalculateNormals()
{
    Ensure();
    std::vector<Vector3> normals(m_vertices.size());
    for (const auto& s : m_subMeshes)
        for (size_t t = 0; t + 2 < s.size(); t += 3)
        {
            const Vector3& a = m_vertices[s[t]];
            const Vector3& b = m_vertices[s[t + 1]];
            const Vector3& c = m_vertices[s[t + 2]];
            // Clockwise front faces in a left-handed space: (b - a) x (c - a) points outwards; its
            // length weights the face by its area.
            const Vector3 n = Vector3::Cross(b - a, c - a);
            // A right triangle with legs of 2 adds a vector of length 4, one with legs of 1 a
            // vector of length 1, so the larger pulls four times as hard.
            normals[s[t]] += n;
            normals[s[t + 1]] += n;
            normals[s[t + 2]] += n;
        }
    for (Vector3& n : normals)
        n = n.Normalized();
    m_normals = std::move(normals);
}

void Mesh::Clear()
{
    // Runs first so that a queued build cannot refill the mesh after it has been cleared.
    Ensure();
    m_vertices.clear();
    m_normals.clear();
    m_colors.clear();
    for (auto& c : m_uvs)
        c.clear();
    m_uvDims = {0, 0, 0, 0};
    m_boneWeights.clear();
    m_bindPoses.clear();
    m_subMeshes.assign(1, {});
    m_bounds = Bounds();
}

} // namespace engine
