/*
 * Setters for the mesh and the convex choice, which mark the shape dirty without building it.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Mesh.h"

namespace engine
{

void MeshCollider::SetSharedMesh(Mesh* mesh)
{
    // Unlike SetConvex, assigning the same mesh again still marks the shape dirty.
    m_sharedMesh = mesh;
    InvalidateShape();
}

void MeshCollider::SetConvex(bool convex)
{
    if (convex == m_convex)
        return;
    m_convex = convex;
    InvalidateShape();
}

void MeshCollider::RegisterFields(TypeBuilder<MeshCollider>& type)
{
    type.Field("m_sharedMesh", &MeshCollider::m_sharedMesh);
    type.Field("m_convex", &MeshCollider::m_convex);
}

} // namespace engine
