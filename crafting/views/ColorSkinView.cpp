/*
 * Keeps the model's paint colour equal to the colour shop's current choice. OnEnable listens for a
 * newly generated model and for a changed choice; both lead to UpdateView, which pulls the colour
 * from the shop and pushes it to the controller. OnDisable removes both listeners.
 */
#include "crafting/views/ColorSkinView.h"

#include "core/locator/Globals.h"
#include "crafting/model/ModelController.h"
#include "screens/shop/ColorData.h"
#include "screens/shop/ShopColorManager.h"

namespace
{
ShopColorManager* ColorShop()
{
    Globals* globals = Globals::instance.Get();
    return globals ? globals->shopColorManager.Get() : nullptr;
}

ModelController* Controller()
{
    Globals* globals = Globals::instance.Get();
    return globals ? globals->modelController.Get() : nullptr;
}
} // namespace

void ColorSkinView::UpdateView()
{
    ModelController* controller = Controller();
    ShopColorManager* shop = ColorShop();
    ColorData* data = shop ? shop->CurrentData() : nullptr;
    // Without a controller or a current colour nothing is sent, and the colour already set stays.
    if (controller && data)
        controller->SetPaintColor(data->color);
}

void ColorSkinView::OnEnable()
{
    if (ModelController* controller = Controller())
        m_modelListener = controller->OnCurrentModelGenerated.AddListener([this] { UpdateView(); });
    if (ShopColorManager* shop = ColorShop())
        m_shopListener = shop->AddOnCurrentItemChange([this] { UpdateView(); });
    // Before the shop has settled its choice (the scene's first frame) the refresh waits for this
    // view's first frame, which comes after the shop's, so the shop reads its stored choice first.
    if (const auto* shop = ColorShop(); shop && shop->HasStarted())
        UpdateView();
}

void ColorSkinView::OnStart()
{
    UpdateView();
}

void ColorSkinView::OnDisable()
{
    // The managers are looked up again because they may be gone by now; an id of 0 means no
    // listener was added.
    if (ShopColorManager* shop = ColorShop(); shop && m_shopListener)
        shop->RemoveOnCurrentItemChange(m_shopListener);
    if (ModelController* controller = Controller(); controller && m_modelListener)
        controller->OnCurrentModelGenerated.RemoveListener(m_modelListener);
    // Zeroed so that an id already removed is not used again.
    m_shopListener = 0;
    m_modelListener = 0;
}

void ColorSkinView::RegisterFields(engine::TypeBuilder<ColorSkinView>& t)
{
    (void)t;
}
