/*
 * Holds what renderers have in common: a list of the enabled ones, their material slots, a
 * property block and world bounds. Enabling and disabling maintain the list that Enabled exposes.
 * Materials are shared until GetMaterial or GetMaterials is called, which swaps private copies
 * into the slots. Subclasses supply geometry by overriding DrawMesh, which WorldBounds also relies
 * on.
 */
#include "engine/render/Renderer.h"

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>

namespace engine
{
namespace
{
std::vector<Renderer*>& EnabledList()
{
    static std::vector<Renderer*> list;
    return list;
}
} // namespace

Renderer::~Renderer()
{
    // The list holds raw pointers, so a renderer must leave it before its memory goes, even if
    // OnDisable never ran. Erasing an absent entry does nothing.
    std::erase(EnabledList(), this);
}

void Renderer::OnEnable()
{
    EnabledList().push_back(this);
}
void Renderer::OnDisable()
{
    std::erase(EnabledList(), this);
}

void Renderer::OnDestroy()
{
    // Only the copies made by this renderer are destroyed; materials assigned from outside are not
    // in m_instances.
    for (auto& m : m_instances)
        if (m)
            Object::Destroy(m.Get());
    m_instances.clear();
}

const std::vector<Renderer*>& Renderer::Enabled()
{
    return EnabledList();
}

Material* Renderer::SharedMaterial() const
{
    return m_shared.empty() ? nullptr : m_shared[0].Get();
}

void Renderer::SetSharedMaterial(Material* material)
{
    if (m_shared.empty())
        m_shared.resize(1);
    m_shared[0] = material;
    // Forgetting the old copy makes the next GetMaterial copy the new material.
    if (!m_instances.empty())
        m_instances[0].Reset();
}

std::vector<Material*> Renderer::SharedMaterials() const
{
    std::vector<Material*> out;
    for (const auto& m : m_shared)
        out.push_back(m.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials)
{
    m_shared.assign(materials.begin(), materials.end());
    m_instances.clear();
}

Material* Renderer::GetMaterial()
{
    if (m_shared.empty())
        return nullptr;
    // Keeps both lists index-aligned; existing copies in slots that remain are preserved.
    m_instances.resize(m_shared.size());
    if (!m_instances[0] && m_shared[0])
    {
        Material* copy = Material::Copy(*m_shared[0]);
        copy->SetName(m_shared[0]->Name() + " (Instance)");
        m_instances[0] = copy;
        // The copy also takes the shared slot, so edits to it show when drawing and SharedMaterial
        // returns it from now on.
        m_shared[0] = copy;
    }
    return m_instances[0].Get();
}

std::vector<Material*> Renderer::GetMaterials()
{
    m_instances.resize(m_shared.size());
    std::vector<Material*> out;
    for (size_t i = 0; i < m_shared.size(); ++i)
    {
        if (!m_instances[i] && m_shared[i])
        {
            Material* copy = Material::Copy(*m_shared[i]);
            copy->SetName(m_shared[i]->Name() + " (Instance)");
            m_instances[i] = copy;
            m_shared[i] = copy;
        }
        out.push_back(m_instances[i].Get());
    }
    return out;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const
{
    out = m_block;
}
void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    m_block = block;
}
void Renderer::ClearPropertyBlock()
{
    m_block.Clear();
}

// The base has no geometry; null tells callers there is nothing to draw.
const Mesh* Renderer::DrawMesh(Matrix4x4& localToWorld)
{
    localToWorld = Matrix4x4::Identity();
    return nullptr;
}

Bounds Renderer::WorldBounds() const
{
    Matrix4x4 m;
    const Mesh* mesh = const_cast<Renderer*>(this)->DrawMesh(m);
    // Without a mesh the result is a zero-size box at the transform's position, or at the origin
    // without a transform.
    if (!mesh)
        return Bounds(GetTransform() ? GetTransform()->Position() : Vector3(), Vector3());
    const Bounds local = mesh->GetBounds();
    const Vector3 lo = local.Min(), hi = local.Max();
    // Starting inverted lets the first corner set both limits. All eight corners are needed
    // because rotation can make any of them the extreme.
    Vector3 wlo = Vector3::PositiveInfinity(), whi = Vector3::NegativeInfinity();
    for (int i = 0; i < 8; ++i)
    {
        // Each bit of i picks low or high on one axis: i = 5 is binary 101, giving hi.x, lo.y,
        // hi.z.
        const Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const Vector3 w = m.MultiplyPoint3x4(corner);
        wlo = Vector3::Min(wlo, w);
        whi = Vector3::Max(whi, w);
    }
    Bounds b;
    b.SetMinMax(wlo, whi);
    return b;
}

} // namespace engine
