/*
 * Draws the particles of the ParticleSystem on the same scene object as quads of a UI graphic. The
 * mesh is cleared and rebuilt from the current particles, so it stays empty without a system.
 */
#include "engine/motion/UiParticles.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Texture.h"

#include "engine/motion/ParticleSystem.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>

namespace engine
{

void UiParticles::RegisterFields(TypeBuilder<UiParticles>& t)
{
    t.Field("m_texture", &UiParticles::m_texture);
}

void UiParticles::OnPopulateMesh(UiMesh& mesh)
{
    mesh.Clear();
    const ParticleSystem* system = GetSceneObject()->GetComponent<ParticleSystem>();
    if (!system)
        return;
    const Transform* t = GetTransform();
    // Particle sizes are world units; the quads are built in this graphic's local space.
    const float scale = std::max(1e-6f, std::abs(t->LossyScale().x));
    static const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Particle& p : system->Particles())
    {
        const Vector3 c = t->InverseTransformPoint(p.position);
        const float h = p.size * 0.5f / scale;
        // The corners run in the same order as uvs, and z is 0 to keep the quad flat.
        const Vector3 corners[4] = {{c.x - h, c.y - h, 0.f},
                                    {c.x - h, c.y + h, 0.f},
                                    {c.x + h, c.y + h, 0.f},
                                    {c.x + h, c.y - h, 0.f}};
        mesh.AddQuad(corners, p.color * m_color, uvs);
    }
}

} // namespace engine
