/*
 * Passes the texture of the pattern shop's current item to the model controller. Two events
 * trigger it while the view is enabled: a change of the shop's item and a newly generated model,
 * which needs the pattern applied again. Both listener ids are kept so that disabling can undo
 * exactly what enabling registered.
 */
#include "crafting/views/PatternSkinView.h"

#include "core/locator/Globals.h"
#include "crafting/model/ModelController.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "screens/shop/PatternData.h"
#include "screens/shop/ShopPatternManager.h"

namespace
{
ShopPatternManager* PatternShop()
{
    Globals* globals = Globals::instance.Get();
    return globals ? globals->shopPatternManager.Get() : nullptr;
}

ModelController* Controller()
{
    Globals* globals = Globals::instance.Get();
    return globals ? globals->modelController.Get() : nullptr;
}
} // namespace

void PatternSkinView::UpdateView()
{
    ModelController* controller = Controller();
    ShopPatternManager* shop = PatternShop();
    PatternData* data = shop ? shop->CurrentData() : nullptr;
    // Both ends are needed: without a controller or a chosen pattern the model keeps what it has.
    if (!controller || !data)
        return;
    engine::Sprite* sprite = data->sprite.Get();
    // A pattern without a sprite still reaches the controller, as a null texture, so the previous
    // pattern is not simply left in place.
    controller->SetPartern(sprite ? sprite->GetTexture() : nullptr);
}

void PatternSkinView::OnEnable()
{
    if (ShopPatternManager* shop = PatternShop())
        m_shopListener = shop->AddOnCurrentItemChange([this] { UpdateView(); });
    if (ModelController* controller = Controller())
        m_modelListener = controller->OnCurrentModelGenerated.AddListener([this] { UpdateView(); });
    // Before the shop has settled its choice (the scene's first frame) the refresh waits for this
    // view's first frame, which comes after the shop's, so the shop reads its stored choice first.
    if (const auto* shop = PatternShop(); shop && shop->HasStarted())
        UpdateView();
}

void PatternSkinView::OnStart()
{
    // Covers the case where OnEnable skipped its refresh because the shop had not started.
    UpdateView();
}

void PatternSkinView::OnDisable()
{
    // Each listener is removed on its own, since either manager may be absent. Both callbacks
    // capture this view and must not outlive it.
    if (ShopPatternManager* shop = PatternShop(); shop && m_shopListener)
        shop->RemoveOnCurrentItemChange(m_shopListener);
    if (ModelController* controller = Controller(); controller && m_modelListener)
        controller->OnCurrentModelGenerated.RemoveListener(m_modelListener);
    m_shopListener = 0;
    m_modelListener = 0;
}

void PatternSkinView::RegisterFields(engine::TypeBuilder<PatternSkinView>& t)
{
    (void)t;
}
