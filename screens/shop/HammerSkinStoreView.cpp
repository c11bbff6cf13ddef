/*
 * Keeps one hammer model in step with the shop's current item by switching the skins below its
 * scene object on and off. Enabling subscribes to the shop's event and disabling unsubscribes.
 */
#include "screens/shop/HammerSkinStoreView.h"

#include "core/locator/Globals.h"
#include "engine/object/SceneObject.h"

std::vector<HammerSkinView*> HammerSkinStoreView::SkinsView() const
{
    // Skins hidden by an earlier update have to be in this list, or they could not be shown again.
    return GetSceneObject()->GetComponentsInChildren<HammerSkinView>(true);
}

void HammerSkinStoreView::UpdateView()
{
    ShopHammerManager* shop = m_shop.Get();
    // CurrentData may settle the choice and raise the event, which enters UpdateView again through
    // the listener; that inner call finds the id already in memory, so it goes no deeper.
    const HammerData* current = shop ? shop->CurrentData() : nullptr;
    if (!current)
        return;
    for (HammerSkinView* skin : SkinsView())
    {
        const HammerData* data = skin->Data();
        skin->GetSceneObject()->SetActive(data && data->Id() == current->Id());
    }
}

void HammerSkinStoreView::OnEnable()
{
    const Globals* globals = Globals::instance.Get();
    ShopHammerManager* shop = globals ? globals->shopHammerManager.Get() : nullptr;
    if (!shop)
        return;
    m_shop = shop;
    m_listener = shop->AddOnCurrentItemChange([this] { UpdateView(); });
    // The event does not replay earlier choices, so one made while this was disabled is picked up
    // here.
    UpdateView();
}

void HammerSkinStoreView::OnDisable()
{
    if (ShopHammerManager* shop = m_shop.Get())
        shop->RemoveOnCurrentItemChange(m_listener);
    m_shop = nullptr;
    m_listener = 0;
}

void HammerSkinStoreView::RegisterFields(engine::TypeBuilder<HammerSkinStoreView>& t)
{
    t.Method("UpdateView", &HammerSkinStoreView::UpdateView);
}
