#pragma once

#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

namespace engine
{

class Mesh;

/// A collider made from a mesh: its triangles (one-sided for queries; static or kinematic bodies only)
/// or, when convex, the convex hull of its vertices. The mesh is read when assigned and when the convex
/// flag changes; later edits of the same mesh need a new assignment. A mesh without usable triangles
/// (none, indices out of range, non-finite positions) gives no shape, with a warning. A triangle mesh on
/// a dynamic body collides as its convex hull (warned once).
class MeshCollider : public Collider
{
  public:
    /// The mesh, or null.
    Mesh* SharedMesh() const { return m_sharedMesh.Get(); }
    /// Assigns a mesh (null clears the shape) and rebuilds the shape.
    void SetSharedMesh(Mesh* mesh);
    /// Convex hull (true) or triangle mesh (false, default).
    bool Convex() const { return m_convex; }
    void SetConvex(bool convex);

    /// Registers the content fields.
    static void RegisterFields(TypeBuilder<MeshCollider>& type);

  private:
    Ref<Mesh> m_sharedMesh;
    bool m_convex = false;
};

} // namespace engine
