/*
 * Shows the pattern list and its bonus cell only while the peel is at or below MaxPeelToChoose.
 * OnEnable listens to the model's progress, each change runs UpdateVisibility, and OnDisable
 * removes the listener.
 */
#include "screens/shop/ShopPatternView.h"

#include "crafting/model/ModelController.h"

AbstractShopManager<PatternData>* ShopPatternView::Manager() const
{
    const Globals* globals = Globals::instance.Get();
    return globals ? globals->shopPatternManager.Get() : nullptr;
}

void ShopPatternView::UpdateVisibility()
{
    const Globals* globals = Globals::instance.Get();
    const ModelController* model = globals ? globals->modelController.Get() : nullptr;
    // Without a model the list is hidden. The limit is inclusive: a share of 0.05 shows the list,
    // 0.2 hides it.
    const bool choosing = model && model->CurrentModel() && model->PercentPod() <= MaxPeelToChoose;
    if (engine::SceneObject* list = view.Get())
        list->SetActive(choosing);
    if (engine::SceneObject* bonus = bonusItemView.Get())
        bonus->SetActive(choosing && GameData::isBonusLevel);
}

void ShopPatternView::OnEnable()
{
    const Globals* globals = Globals::instance.Get();
    if (ModelController* model = globals ? globals->modelController.Get() : nullptr)
    {
        // Kept so that OnDisable removes the listener from this very model, even if Globals points
        // to another by then.
        m_model = model;
        m_progressListener = model->onProgressChanged.AddListener([this] { UpdateVisibility(); });
    }
    // Sets the first state at once; the listener runs only on a later change.
    UpdateVisibility();
    SubscribeList();
}

void ShopPatternView::OnDisable()
{
    UnsubscribeList();
    if (ModelController* model = m_model.Get())
        model->onProgressChanged.RemoveListener(m_progressListener);
    m_model = nullptr;
    m_progressListener = 0;
}

void ShopPatternView::RegisterFields(engine::TypeBuilder<ShopPatternView>& t)
{
    RegisterBase(t);
    t.Field("view", &ShopPatternView::view);
    t.Method("UpdateVisibility", &ShopPatternView::UpdateVisibility);
}
