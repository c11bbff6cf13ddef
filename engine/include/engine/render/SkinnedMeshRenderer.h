#pragma once

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine
{

/// Draws a mesh deformed by bones: each vertex is moved by its bone weights, the bones' current
/// world matrices and the mesh's bind poses.
class SkinnedMeshRenderer : public Renderer
{
  public:
    ~SkinnedMeshRenderer() override;

    /// The skinned mesh (null when none or destroyed).
    Mesh* SharedMesh() const;
    /// Sets the skinned mesh.
    void SetSharedMesh(Mesh* mesh);
    /// The bones, indexed by the mesh's bone weights (destroyed ones read as null).
    std::vector<Transform*> Bones() const;
    /// Sets the bones.
    void SetBones(const std::vector<Transform*>& bones);

    /// Writes the current pose into `out` (positions and normals in this renderer's object space,
    /// other channels and triangles copied). A vertex whose bone is missing keeps its bind position.
    void BakeMesh(Mesh& out) const;
    /// The posed mesh in world space (identity matrix); null without a mesh.
    const Mesh* DrawMesh(Matrix4x4& localToWorld) override;

  protected:
    void OnDestroy() override;

  private:
    void Skin(Mesh& out, const Matrix4x4& toSpace) const;

    Ref<Mesh> m_mesh;
    std::vector<Ref<Transform>> m_bones;
    Ref<Mesh> m_posed; // reused each frame
};

} // namespace engine
