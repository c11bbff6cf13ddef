/*
 * Draws a particle system as camera-facing quads. DrawMesh rebuilds one reused mesh on each call
 * that has something to draw, with four vertices and two triangles per particle, oriented by the
 * camera's axes. The component also supplies a default material and destroys that material and the
 * mesh along with itself.
 */
#include "engine/motion/ParticleSystemRenderer.h"

#include "engine/motion/ParticleSystem.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"

namespace engine
{

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

void ParticleSystemRenderer::OnCreate()
{
    // A material assigned earlier is kept.
    if (!SharedMaterial())
    {
        Material* m = Material::Create("Sprites/Default");
        m->SetName("Particles-Default");
        // Remembered apart from the shared material, so OnDestroy removes only the one created
        // here and not a material someone else assigned.
        m_defaultMaterial = m;
        SetSharedMaterial(m);
    }
}

void ParticleSystemRenderer::OnDestroy()
{
    Renderer::OnDestroy();
    if (m_quads)
        Object::Destroy(m_quads.Get());
    if (m_defaultMaterial)
        Object::Destroy(m_defaultMaterial.Get());
}

const Mesh* ParticleSystemRenderer::DrawMesh(Matrix4x4& localToWorld)
{
    // Particle positions are already in world space, so the object's own transform must not be
    // applied again.
    localToWorld = Matrix4x4::Identity();
    const SceneObject* object = GetSceneObject();
    const ParticleSystem* system = object->GetComponent<ParticleSystem>();
    // Under a Canvas the particles belong to UiParticles; drawing here too would show them twice.
    if (!system || system->ParticleCount() == 0 || object->GetComponentInParent<Canvas>())
        return nullptr;
    // Prefers the camera now drawing, so each view gets quads turned towards it, and falls back to
    // the main one. Without a camera the fixed axes below apply.
    const Camera* camera = Renderer::DrawingCamera() ? Renderer::DrawingCamera() : Camera::Main();
    Vector3 right{1.f, 0.f, 0.f}, up{0.f, 1.f, 0.f}, back{0.f, 0.f, -1.f};
    if (camera && camera->GetTransform())
    {
        right = camera->GetTransform()->Right();
        up = camera->GetTransform()->Up();
        back = camera->GetTransform()->Forward() * -1.f;
    }
    const size_t n = system->ParticleCount();
    std::vector<Vector3> positions, normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> indices;
    positions.reserve(n * 4);
    normals.reserve(n * 4);
    colors.reserve(n * 4);
    uvs.reserve(n * 4);
    indices.reserve(n * 6);
    for (const Particle& p : system->Particles())
    {
        // Half the size each way, so a particle of size 2 reaches 1 unit from its centre.
        const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const int base = static_cast<int>(positions.size());
        // Corners bottom-left, top-left, top-right, bottom-right: clockwise as the camera sees them.
        positions.insert(positions.end(),
                         {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
        uvs.insert(uvs.end(), {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}});
        for (int i = 0; i < 4; ++i)
        {
            normals.push_back(back);
            colors.push_back(p.color);
        }
        // Two triangles sharing the bottom-left to top-right diagonal; the second particle has
        // base 4 and yields 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Created on the first draw with particles and then refilled. The returned mesh therefore
    // holds only the latest call's geometry.
    if (!m_quads)
    {
        m_quads = Mesh::Create();
        m_quads->SetName("Particles");
    }
    Mesh& q = *m_quads;
    q.Clear();
    q.SetVertices(std::move(positions));
    q.SetNormals(std::move(normals));
    q.SetColors(std::move(colors));
    q.SetUVs(0, std::span<const Vector2>(uvs));
    q.SetTriangles(std::move(indices));
    return m_quads.Get();
}

} // namespace engine
