#pragma once

#include "crafting/tools/ToolView.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

/// The spray tool of the paint step: it never hits (the step machine paints while the finger is down);
/// it shows particles and a can material in the colour shop's current colour.
class SprayView : public ToolView
{
  public:
    /// Whether the particle object is active.
    bool Spray() const;
    void SetSpray(bool spray);

    /// Releases the previous colour texture, puts a new one of the colour on the can's shared material
    /// as "_SubTex" and gives the particles the colour as their start colour.
    void SetColor(const engine::Color& color);
    /// A new 1 x 1 RGBA texture whose pixel is the colour (the caller owns it).
    static engine::Texture2D* ColorTexture(const engine::Color& color);
    /// SetColor with the colour shop's current colour.
    void UpdateView();

    static void RegisterFields(engine::TypeBuilder<SprayView>& t);

    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Texture2D> cachedTexture;

  protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    int m_listener = 0;
};
