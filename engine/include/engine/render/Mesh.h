#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace engine
{

/// Up to four bone influences of one vertex (weights sum to 1).
struct BoneWeight
{
    /// Bone indices into the skinned renderer's bone list.
    int boneIndex[4] = {0, 0, 0, 0};
    /// Weights of those bones.
    float weight[4] = {1.f, 0.f, 0.f, 0.f};
};

/// Triangle geometry with per-vertex channels: positions, normals, colours, four texture-coordinate
/// channels of two or four components each, bone weights; triangles split into sub-meshes (one
/// material each). An asset: destroyed with Object::Destroy. A channel whose length differs from
/// the vertex count is ignored when drawing.
class Mesh : public Asset
{
  public:
    /// Texture-coordinate channels.
    static constexpr int UvChannelCount = 4;

    /// A new empty mesh.
    static Mesh* Create();
    /// A new mesh with every channel, sub-mesh and bound of source.
    static Mesh* Copy(const Mesh& source);
    /// Fills the mesh when it is first read or changed instead of now: `build` runs once, before that
    /// use, and sets the channels as it would have at once (generated assets a run may never show).
    void BuildOnFirstUse(std::function<void(Mesh&)> build);

    /// Number of vertices.
    int VertexCount() const
    {
        Ensure();
        return static_cast<int>(m_vertices.size());
    }
    /// Positions in object space.
    const std::vector<Vector3>& Vertices() const
    {
        Ensure();
        return m_vertices;
    }
    /// Replaces the positions (other channels are kept; resize them to match).
    void SetVertices(std::vector<Vector3> vertices);
    /// Normals (empty when none).
    const std::vector<Vector3>& Normals() const
    {
        Ensure();
        return m_normals;
    }
    /// Replaces the normals; a list of the wrong length is refused with an error line.
    void SetNormals(std::vector<Vector3> normals);
    /// Vertex colours (empty when none).
    const std::vector<Color>& Colors() const
    {
        Ensure();
        return m_colors;
    }
    /// Replaces the colours; a list of the wrong length is refused with an error line.
    void SetColors(std::vector<Color> colors);

    /// Components per entry of a texture-coordinate channel: 0 (absent), 2 or 4.
    int UvDimension(int channel) const;
    /// Reads channel 0..3 as 4-vectors (two-component values get z = w = 0); empty when absent.
    void GetUVs(int channel, std::vector<Vector4>& out) const;
    /// Reads channel 0..3 as 2-vectors (x, y); empty when absent.
    void GetUVs(int channel, std::vector<Vector2>& out) const;
    /// Writes channel 0..3 with two components; wrong length or channel refused with an error line.
    void SetUVs(int channel, std::span<const Vector2> uvs);
    /// Writes channel 0..3 with four components; wrong length or channel refused with an error line.
    void SetUVs(int channel, std::span<const Vector4> uvs);
    /// Channel 0..3 as stored (4-vectors, z and w zero for two-component channels).
    const std::vector<Vector4>& UvChannel(int channel) const;

    /// Bone weights (empty when none).
    const std::vector<BoneWeight>& BoneWeights() const
    {
        Ensure();
        return m_boneWeights;
    }
    /// Replaces the bone weights; a list of the wrong length is refused with an error line.
    void SetBoneWeights(std::vector<BoneWeight> weights);
    /// Bind poses: world-to-bone matrices at bind time, one per bone.
    const std::vector<Matrix4x4>& BindPoses() const
    {
        Ensure();
        return m_bindPoses;
    }
    /// Replaces the bind poses.
    void SetBindPoses(std::vector<Matrix4x4> poses)
    {
        Ensure();
        m_bindPoses = std::move(poses);
    }

    /// Number of sub-meshes (at least 1).
    int SubMeshCount() const
    {
        Ensure();
        return static_cast<int>(m_subMeshes.size());
    }
    /// Changes the sub-mesh count (new ones empty, extra ones dropped; at least 1).
    void SetSubMeshCount(int count);
    /// Triangle indices of one sub-mesh (three per triangle); empty for a bad index.
    const std::vector<int>& Triangles(int subMesh = 0) const;
    /// All sub-meshes' indices in order.
    std::vector<int> AllTriangles() const;
    /// Replaces a sub-mesh's indices; a count not divisible by 3 or an index outside the vertices is
    /// refused with an error line. Recalculates the bounds unless told not to.
    void SetTriangles(std::vector<int> indices, int subMesh = 0, bool calculateBounds = true);

    /// Bounds of the positions in object space.
    const Bounds& GetBounds() const
    {
        Ensure();
        return m_bounds;
    }
    /// Sets the bounds (culling and world bounds use them).
    void SetBounds(const Bounds& bounds)
    {
        Ensure();
        m_bounds = bounds;
    }
    /// Bounds around every position (zero bounds when there are none).
    void RecalculateBounds();
    /// Smooth normals from the triangles (area-weighted, vertices shared by index only).
    void RecalculateNormals();
    /// Removes every vertex, channel and triangle (one empty sub-mesh stays).
    void Clear();

  private:
    Mesh();
    void Ensure() const
    {
        if (m_pendingBuild)
            RunPendingBuild();
    }
    void RunPendingBuild() const;

    mutable std::function<void(Mesh&)> m_pendingBuild;

    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Color> m_colors;
    std::array<std::vector<Vector4>, UvChannelCount> m_uvs;
    std::array<int, UvChannelCount> m_uvDims = {0, 0, 0, 0};
    std::vector<BoneWeight> m_boneWeights;
    std::vector<Matrix4x4> m_bindPoses;
    std::vector<std::vector<int>> m_subMeshes;
    Bounds m_bounds;
};

} // namespace engine
