#include "crafting/views/ModelSkinView.h"

#include "core/locator/Globals.h"
#include "crafting/model/GameStep.h"
#include "crafting/model/ModelController.h"
#include "screens/shop/ShopTextureManager.h"
#include "screens/shop/TextureData.h"

namespace
{
ShopTextureManager* TextureShop()
{
    Globals* globals = Globals::instance.Get();
    return globals ? globals->shopTextureManager.Get() : nullptr;
}
} // namespace

void ModelSkinView::UpdateView()
{
    Globals* globals = Globals::instance.Get();
    ModelController* controller = globals ? globals->modelController.Get() : nullptr;
    // Past the size step the paper is on the model for good.
    if (!controller || controller->Step() != GameStep::IncreaseSize || !meshRenderer)
        return;
    ShopTextureManager* shop = TextureShop();
    TextureData* data = shop ? shop->CurrentData() : nullptr;
    if (data && data->mat)
        meshRenderer->SetSharedMaterial(data->mat.Get());
}

void ModelSkinView::OnEnable()
{
    if (ShopTextureManager* shop = TextureShop())
        m_listener = shop->AddOnCurrentItemChange([this] { UpdateView(); });
    // Before the shop has settled its choice (the scene's first frame) the refresh waits for this
    // view's first frame, which comes after the shop's, so the shop reads its stored choice first.
    if (const auto* shop = TextureShop(); shop && shop->HasStarted())
        UpdateView();
}

void ModelSkinView::OnStart()
{
    UpdateView();
}

void ModelSkinView::OnDisable()
{
    if (ShopTextureManager* shop = TextureShop(); shop && m_listener)
        shop->RemoveOnCurrentItemChange(m_listener);
    m_listener = 0;
}

void ModelSkinView::RegisterFields(engine::TypeBuilder<ModelSkinView>& t)
{
    t.Field("meshRenderer", &ModelSkinView::meshRenderer);
}
