/*
 * Shows the bonus offer as a button and a popup, and reports the popup's appearance and dismissal
 * to analytics. The level's pictures come in through UpdateView, independently of what is visible.
 * Starting the bonus level is handed to the PopupNav above this object.
 */
#include "screens/menu/BonusView.h"

#include "crafting/level/BonusData.h"
#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "screens/menu/PopupNav.h"
#include "services/analytics/Analytics.h"

namespace
{
void SetSprite(const engine::Ref<engine::UiImage>& image, engine::Sprite* sprite)
{
    if (engine::UiImage* target = image.Get())
        target->SetSprite(sprite);
}
} // namespace

void BonusView::UpdateView(const BonusData* bonusData)
{
    // Without an offer the images keep their earlier sprites.
    if (!bonusData)
        return;
    SetSprite(m_colorSprite, bonusData->ColorSprite());
    SetSprite(m_foilSprite, bonusData->FoilSprite());
    SetSprite(m_patternSprite, bonusData->PatternSprite());
    SetSprite(m_ordinarySprite, bonusData->OrdinarySprite());
    SetSprite(m_bonusSprite, bonusData->BonusSprite());
    // The button repeats the popup's bonus picture.
    SetSprite(m_buttonSprite, bonusData->BonusSprite());
}

void BonusView::ShowPopup()
{
    engine::SceneObject* panel = m_rootPopup.Get();
    // Checking the panel's own state first means one report for each actual opening, however often
    // this is called.
    if (!panel || panel->ActiveSelf())
        return;
    panel->SetActive(true);
    Analytics::OnOfferPopupShown(AnalyticName);
}

void BonusView::HidePopup()
{
    engine::SceneObject* panel = m_rootPopup.Get();
    if (!panel || !panel->ActiveSelf())
        return;
    panel->SetActive(false);
    // Each hide of an open panel is reported as a skip, whatever the reason for hiding it.
    Analytics::OnOfferPopupSkipped(AnalyticName);
}

void BonusView::ShowButton()
{
    if (engine::SceneObject* button = m_rootButton.Get())
        button->SetActive(true);
}

void BonusView::HideButton()
{
    if (engine::SceneObject* button = m_rootButton.Get())
        button->SetActive(false);
}

void BonusView::StartBonusLevel()
{
    // The bar is looked up on each call, so the view needs no reference to it but must sit beneath
    // it in the hierarchy.
    if (PopupNav* nav = GetSceneObject()->GetComponentInParent<PopupNav>())
        nav->StartBonusLevel();
    else
        engine::Console::LogError("BonusView: not inside the navigation bar");
}

void BonusView::RegisterFields(engine::TypeBuilder<BonusView>& t)
{
    t.Field("m_rootPopup", &BonusView::m_rootPopup);
    t.Field("m_rootButton", &BonusView::m_rootButton);
    t.Field("m_colorSprite", &BonusView::m_colorSprite);
    t.Field("m_foilSprite", &BonusView::m_foilSprite);
    t.Field("m_patternSprite", &BonusView::m_patternSprite);
    t.Field("m_ordinarySprite", &BonusView::m_ordinarySprite);
    t.Field("m_bonusSprite", &BonusView::m_bonusSprite);
    t.Field("m_buttonSprite", &BonusView::m_buttonSprite);
    t.Method("ShowPopup", &BonusView::ShowPopup);
    t.Method("HidePopup", &BonusView::HidePopup);
    t.Method("ShowButton", &BonusView::ShowButton);
    t.Method("HideButton", &BonusView::HideButton);
    t.Method("StartBonusLevel", &BonusView::StartBonusLevel);
}
