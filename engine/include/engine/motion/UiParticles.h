#pragma once

#include "engine/ui/Graphic.h"

namespace engine
{

class Texture;

/// Draws the particles of the ParticleSystem on its object inside an interface canvas: screen-facing
/// quads of each particle's size (canvas units) and colour, in the canvas's draw order, textured by
/// `m_texture` (white when none). A ParticleSystem under a canvas adds one.
class UiParticles : public Graphic
{
  public:
    /// The particle texture (null: white).
    Texture* GetTexture() const { return m_texture; }
    void SetTexture(Texture* texture) { m_texture = texture; }
    Texture* MainTexture() const override { return m_texture; }
    /// Particles are not tap targets.
    bool Raycast(Vector2, const Camera*) const override { return false; }

    static void RegisterFields(TypeBuilder<UiParticles>& t);

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool MeshOutdated() const override { return true; }

  private:
    Texture* m_texture = nullptr;
};

} // namespace engine
