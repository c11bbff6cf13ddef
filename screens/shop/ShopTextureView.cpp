/*
 * Shows the paper list and its bonus cell until the model reports that play has started. Enabling
 * subscribes to the item list and the model's progress, and disabling undoes both.
 */
#include "screens/shop/ShopTextureView.h"

#include "crafting/model/ModelController.h"

AbstractShopManager<TextureData>* ShopTextureView::Manager() const
{
    const Globals* globals = Globals::instance.Get();
    return globals ? globals->shopTextureManager.Get() : nullptr;
}

void ShopTextureView::UpdateVisibility()
{
    const Globals* globals = Globals::instance.Get();
    const ModelController* model = globals ? globals->modelController.Get() : nullptr;
    // A missing model counts as not started, so the list is shown; ShopPatternView hides its list
    // in that case.
    const bool before = !model || !model->StartedPlay();
    if (engine::SceneObject* list = view.Get())
        list->SetActive(before);
    if (engine::SceneObject* bonus = bonusItemView.Get())
        bonus->SetActive(before && GameData::isBonusLevel);
}

void ShopTextureView::OnEnable()
{
    SubscribeList();
    const Globals* globals = Globals::instance.Get();
    if (ModelController* model = globals ? globals->modelController.Get() : nullptr)
    {
        // Remembered for OnDisable, since the listener id belongs to this model's event.
        m_model = model;
        m_progressListener = model->onProgressChanged.AddListener([this] { UpdateVisibility(); });
    }
    // Brings the list in line with a game already under way, without waiting for the next progress
    // change.
    UpdateVisibility();
}

void ShopTextureView::OnDisable()
{
    UnsubscribeList();
    if (ModelController* model = m_model.Get())
        model->onProgressChanged.RemoveListener(m_progressListener);
    // Cleared together with the id, so a later enable without a model leaves nothing stale to
    // remove.
    m_model = nullptr;
    m_progressListener = 0;
}

void ShopTextureView::RegisterFields(engine::TypeBuilder<ShopTextureView>& t)
{
    RegisterBase(t);
    t.Field("view", &ShopTextureView::view);
    t.Method("UpdateVisibility", &ShopTextureView::UpdateVisibility);
}
