#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/CustomRenderTexture.h"

namespace Brenwick::Data
{
class BrushData;
}

namespace Brenwick::Helpers
{

/// A drawable surface: its mask is a custom render texture whose material stamps the brush, so every
/// stamp keeps what earlier ones scraped. The mask starts from its initial content whenever the drawer
/// is enabled.
class TextureDrawer : public engine::Component
{
  public:
    /// Stamps the brush at a texture coordinate of the surface.
    void DrawTexture(engine::Vector2 textureCoord, const Data::BrushData* brushData);
    /// Moves the stamp outside the texture and puts the mask's initial content back.
    void InitializeAlphaTexture();

    engine::CustomRenderTexture* AlphaTexture() const { return m_alphaTexture.Get(); }

    static void RegisterFields(engine::TypeBuilder<TextureDrawer>& t);

    engine::Ref<engine::CustomRenderTexture> m_alphaTexture;

  protected:
    void OnEnable() override;
};

} // namespace Brenwick::Helpers
