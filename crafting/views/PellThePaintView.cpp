#include "crafting/views/PellThePaintView.h"

#include "core/locator/Globals.h"
#include "screens/shop/ShopPatternManager.h"

namespace
{
ShopPatternManager* PatternShop()
{
    Globals* globals = Globals::instance.Get();
    return globals ? globals->shopPatternManager.Get() : nullptr;
}
} // namespace

void PellThePaintView::UpdateView()
{
    ShopPatternManager* shop = PatternShop();
    if (shop && hand)
        hand->SetActive(!shop->IsDefaultPattern());
}

void PellThePaintView::OnEnable()
{
    if (ShopPatternManager* shop = PatternShop())
        m_listener = shop->AddOnCurrentItemChange([this] { UpdateView(); });
    UpdateView();
}

void PellThePaintView::OnDisable()
{
    if (ShopPatternManager* shop = PatternShop(); shop && m_listener)
        shop->RemoveOnCurrentItemChange(m_listener);
    m_listener = 0;
}

void PellThePaintView::RegisterFields(engine::TypeBuilder<PellThePaintView>& t)
{
    t.Field("hand", &PellThePaintView::hand);
}
