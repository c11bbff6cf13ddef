#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{

class Mesh;

/// Holds the mesh a mesh renderer on the same object draws: a shared mesh, or this object's own
/// copy made on first write access.
class MeshFilter : public Component
{
  public:
    /// The shared mesh (null when none or destroyed).
    Mesh* SharedMesh() const { return m_shared.Get(); }
    /// Sets the shared mesh; an own copy, if any, is dropped (destroyed) and no longer drawn.
    void SetSharedMesh(Mesh* mesh);
    /// This object's own copy of the mesh, made from the shared mesh on first call (an empty mesh
    /// when there is none); destroyed with the filter. Drawn from then on.
    Mesh* GetMesh();
    /// Sets a mesh the filter owns from now on (destroyed with the filter).
    void SetMesh(Mesh* mesh);
    /// The mesh drawn: the own copy when there is one, else the shared mesh.
    Mesh* DrawnMesh() const;

  protected:
    void OnDestroy() override;

  private:
    void DropOwn();

    Ref<Mesh> m_shared;
    Ref<Mesh> m_own;
};

} // namespace engine
