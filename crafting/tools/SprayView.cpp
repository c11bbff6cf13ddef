/*
 * Keeps the spray can and its particles in the colour shop's current colour. While enabled it
 * listens for item changes, and each one runs UpdateView, which passes the colour to SetColor. The
 * generated texture is held in cachedTexture, replaced on each SetColor and released in OnDestroy.
 * OnDisable drops the listener, so enabling the view again has to refresh the colour as well.
 */
#include "crafting/tools/SprayView.h"

#include "core/locator/Globals.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Material.h"
#include "screens/shop/ColorData.h"
#include "screens/shop/ShopColorManager.h"

namespace
{
ShopColorManager* ColorShop()
{
    Globals* globals = Globals::instance.Get();
    return globals ? globals->shopColorManager.Get() : nullptr;
}
} // namespace

bool SprayView::Spray() const
{
    return ps && ps->GetSceneObject()->ActiveSelf();
}

void SprayView::SetSpray(bool spray)
{
    if (ps)
        ps->GetSceneObject()->SetActive(spray);
}

void SprayView::SetColor(const engine::Color& color)
{
    // The old texture goes first, because the assignment below overwrites the reference to it.
    if (cachedTexture)
        engine::Object::DestroyImmediate(cachedTexture.Get());
    cachedTexture = ColorTexture(color);
    // The material is shared, so other renderers that use it change colour too.
    if (meshRenderer)
        if (engine::Material* material = meshRenderer->SharedMaterial())
            material->SetTexture("_SubTex", cachedTexture.Get());
    if (ps)
        ps->SetStartColor(color);
}

engine::Texture2D* SprayView::ColorTexture(const engine::Color& color)
{
    engine::Texture2D* texture = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA8);
    texture->SetPixel(0, 0, color);
    texture->Apply();
    return texture;
}

void SprayView::UpdateView()
{
    // Without a shop or a current item the last colour stays.
    if (ShopColorManager* shop = ColorShop())
        if (ColorData* data = shop->CurrentData())
            SetColor(data->color);
}

void SprayView::OnEnable()
{
    if (ShopColorManager* shop = ColorShop())
        m_listener = shop->AddOnCurrentItemChange([this] { UpdateView(); });
    // Before the shop has settled its choice (the scene's first frame) the refresh waits for this
    // view's first frame, which comes after the shop's, so the shop reads its stored choice first.
    if (const auto* shop = ColorShop(); shop && shop->HasStarted())
        UpdateView();
}

void SprayView::OnStart()
{
    UpdateView();
}

void SprayView::OnDisable()
{
    if (ShopColorManager* shop = ColorShop(); shop && m_listener)
        shop->RemoveOnCurrentItemChange(m_listener);
    // Zero stands for no subscription, which the check above relies on.
    m_listener = 0;
}

void SprayView::OnDestroy()
{
    if (cachedTexture)
        engine::Object::DestroyImmediate(cachedTexture.Get());
}

void SprayView::RegisterFields(engine::TypeBuilder<SprayView>& t)
{
    t.Field("ps", &SprayView::ps);
    t.Field("meshRenderer", &SprayView::meshRenderer);
    t.Property("Spray", &SprayView::Spray, &SprayView::SetSpray);
}
