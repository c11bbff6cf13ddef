/*
 * Stamps a brush into a surface's mask texture. The brush settings go into the mask's own
 * material, and updating the texture then applies them. Enabling the drawer resets the mask, so
 * scraping done before that is lost.
 */
#include "crafting/drawing/TextureDrawer.h"

#include "crafting/drawing/BrushData.h"
#include "engine/core/Console.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Brenwick::Helpers
{
namespace
{
struct Ids
{
    int position = engine::Shader::PropertyToId("_BrushPos");
    int size = engine::Shader::PropertyToId("_BrushSize");
    int rotation = engine::Shader::PropertyToId("_BrushRotation");
    int texture = engine::Shader::PropertyToId("_BrushTexture");
};
// The ids are looked up on the first call and shared by all drawers afterwards.
const Ids& PropertyIds()
{
    static const Ids ids;
    return ids;
}
} // namespace

void TextureDrawer::DrawTexture(engine::Vector2 textureCoord, const Data::BrushData* brushData)
{
    engine::CustomRenderTexture* texture = m_alphaTexture.Get();
    engine::Material* material = texture ? texture->GetMaterial() : nullptr;
    // The material comes from the mask texture itself, so a missing texture is reported here as
    // well.
    if (!material || !brushData)
    {
        engine::Console::LogError("TextureDrawer on '" + GetSceneObject()->Name() +
                                  "': no mask material or no brush to draw with");
        return;
    }
    const Ids& ids = PropertyIds();
    // Everything the stamp needs has to be set before Update, or it would be drawn with the
    // previous stamp's values.
    material->SetVector(ids.position, engine::Vector4(textureCoord.x, textureCoord.y, 0.f, 0.f));
    material->SetFloat(ids.size, brushData->brushSize);
    material->SetFloat(ids.rotation, brushData->brushRotation);
    material->SetTexture(ids.texture, brushData->brushTexture.Get());
    texture->Update();
}

void TextureDrawer::InitializeAlphaTexture()
{
    engine::CustomRenderTexture* texture = m_alphaTexture.Get();
    if (!texture)
        return;
    // The material keeps the position of its last stamp. Texture coordinates run from 0 to 1, so
    // (-1, -1) puts the stamp's centre well off the surface.
    if (engine::Material* material = texture->GetMaterial())
        material->SetVector(PropertyIds().position, engine::Vector4(-1.f, -1.f, 0.f, 0.f));
    texture->Initialize();
}

void TextureDrawer::OnEnable()
{
    InitializeAlphaTexture();
}

void TextureDrawer::RegisterFields(engine::TypeBuilder<TextureDrawer>& t)
{
    t.Field("m_alphaTexture", &TextureDrawer::m_alphaTexture);
}

} // namespace Brenwick::Helpers
