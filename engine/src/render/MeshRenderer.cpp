/*
 * Takes the mesh from the MeshFilter found beside it and writes the matrix even when the mesh
 * returned is null.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/object/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine
{

const Mesh* MeshRenderer::DrawMesh(Matrix4x4& localToWorld)
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->DrawnMesh() : nullptr;
    localToWorld = GetTransform() ? GetTransform()->LocalToWorldMatrix() : Matrix4x4::Identity();
    return mesh;
}

} // namespace engine
