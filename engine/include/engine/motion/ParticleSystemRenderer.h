#pragma once

#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"

namespace engine
{

/// Draws the particles of the ParticleSystem on its object as quads facing the camera that draws
/// them, each of its particle's size and colour, with its material ("Sprites/Default" unless another
/// is set; the texture is the material's "_MainTex"). Under an interface canvas it draws nothing: the
/// canvas draws the particles through a UiParticles graphic. A ParticleSystem adds the one it needs.
class ParticleSystemRenderer : public Renderer
{
  public:
    ~ParticleSystemRenderer() override;

    /// The quads of the live particles in world space (identity matrix); null when none.
    const Mesh* DrawMesh(Matrix4x4& localToWorld) override;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    Ref<Mesh> m_quads;
    Ref<Material> m_defaultMaterial;
};

} // namespace engine
