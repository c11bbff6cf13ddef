#pragma once

#include "engine/render/Renderer.h"

namespace engine
{

/// Draws the mesh of the mesh filter on its object with its materials.
class MeshRenderer : public Renderer
{
  public:
    /// The filter's drawn mesh and the object's local-to-world matrix; null without filter or mesh.
    const Mesh* DrawMesh(Matrix4x4& localToWorld) override;
};

} // namespace engine
