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
    // Before the shop has settled its choice (the scene's first frame) the refresh waits for this
    // view's first frame, which comes after the shop's, so the shop reads its stored choice first.
    if (const auto* shop = PatternShop(); shop && shop->HasStarted())
        UpdateView();
}

void PellThePaintView::OnStart()
{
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
