/*
 * Tracks a shared mesh and an optional own mesh, which the filter destroys when it is replaced or
 * when the filter goes away. GetMesh makes the own mesh on first use, so edits do not reach the
 * shared one.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine
{

void MeshFilter::DropOwn()
{
    if (m_own)
        Object::Destroy(m_own.Get());
    m_own.Reset();
}

void MeshFilter::SetSharedMesh(Mesh* mesh)
{
    // Passing the mesh already owned must not destroy it.
    if (m_own.Get() != mesh)
        DropOwn();
    m_shared = mesh;
}

Mesh* MeshFilter::GetMesh()
{
    if (!m_own)
    {
        Mesh* copy = m_shared ? Mesh::Copy(*m_shared) : Mesh::Create();
        if (m_shared)
            copy->SetName(m_shared->Name() + " Instance");
        m_own = copy;
        m_shared = copy;
    }
    return m_own.Get();
}

// The filter takes ownership: the mesh given here is later destroyed by DropOwn.
void MeshFilter::SetMesh(Mesh* mesh)
{
    if (m_own.Get() != mesh)
        DropOwn();
    m_own = mesh;
    m_shared = mesh;
}

Mesh* MeshFilter::DrawnMesh() const
{
    return m_own ? m_own.Get() : m_shared.Get();
}

void MeshFilter::OnDestroy()
{
    DropOwn();
}

} // namespace engine
