/*
 * Runs the in-level screen's Next buttons and its way out to the trophy room. ShowNextStep stores
 * an action and reveals one button; ClickNext runs that action and hides both. The trophies button
 * follows the model's progress events while the screen is enabled. TrophiesButtonClick then takes
 * the level apart through the objects found in the locator.
 */
#include "screens/menu/PopupGame.h"

#include "core/locator/Globals.h"
#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "screens/menu/PopupMenu.h"
#include "screens/menu/PopupNav.h"
#include "services/analytics/Analytics.h"

namespace
{
// A reference that resolves to nothing is skipped, so a layout may leave out any of these buttons.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* o = object.Get())
        o->SetActive(active);
}
} // namespace

void PopupGame::ShowNextStep(bool isRightButton, Action action)
{
    SetActive(isRightButton ? buttonNextRight : buttonNextCenter, true);
    callBack = std::move(action);
}

void PopupGame::ClickNext()
{
    // A copy: the action may replace the kept one through ShowNextStep.
    if (Action action = callBack)
        action();
    HideNext();
}

void PopupGame::HideNext()
{
    SetActive(buttonNextCenter, false);
    SetActive(buttonNextRight, false);
}

void PopupGame::OnOpen()
{
    // Buttons left over from an earlier visit must not show before a step asks for them.
    HideNext();
}

void PopupGame::SetTrophiesButton(bool visible)
{
    SetActive(m_trophiesButton, visible);
}

// The first state comes from the level index: hidden at 0, shown from 1 on. After that each
// progress change decides by StartedPlay instead, so the button goes away once play has started,
// whatever the level.
void PopupGame::OnEnable()
{
    SetTrophiesButton(GameData::LeveIndex()->Value() > 0);
    Globals* globals = Globals::instance.Get();
    m_model = globals ? globals->modelController.Get() : nullptr;
    if (ModelController* model = m_model.Get())
        m_listener = model->onProgressChanged.AddListener(
            [this]
            {
                const ModelController* m = m_model.Get();
                // If the model is gone, the button is hidden.
                SetTrophiesButton(m && !m->StartedPlay());
            });
}

void PopupGame::OnDisable()
{
    if (ModelController* model = m_model.Get())
        model->onProgressChanged.RemoveListener(m_listener);
    // With the reference cleared, a second disable without an enable in between has nothing to
    // unsubscribe.
    m_model = nullptr;
}

void PopupGame::TrophiesButtonClick()
{
    Globals* globals = Globals::instance.Get();
    // Only a missing locator stops the exit. The shelf, paper, outline, model and popup manager
    // below are each optional and skipped on their own.
    if (!globals)
    {
        engine::Console::LogError("PopupGame.TrophiesButtonClick: the main scene's locator is missing");
        return;
    }
    Analytics::OnPressGameHomeButton();
    if (TrophiesShelfController* trophies = globals->trophiesShelfController.Get())
        trophies->Show(false);
    if (PaperView* paper = globals->paperView.Get())
        paper->Hide();
    if (OutlineView* outline = globals->outlineView.Get())
        outline->GetSceneObject()->SetActive(false);
    if (ModelController* model = globals->modelController.Get())
        model->SetCurrentStep(GameStep::Review);
    if (PopupManager* popups = globals->popupManager.Get())
    {
        popups->GetPopup<PopupGame>()->Close();
        popups->GetPopup<PopupNav>()->Close();
        popups->GetPopup<PopupMenu>()->Close();
    }
    Close();
}

void PopupGame::RegisterFields(engine::TypeBuilder<PopupGame>& t)
{
    t.Field("buttonNextCenter", &PopupGame::buttonNextCenter);
    t.Field("buttonNextRight", &PopupGame::buttonNextRight);
    t.Field("m_trophiesButton", &PopupGame::m_trophiesButton);
    t.Field("buttonSpeed", &PopupGame::buttonSpeed);
    t.Field("helpTextView", &PopupGame::helpTextView);
    t.Field("previewRect", &PopupGame::previewRect);
    t.Method("ClickNext", &PopupGame::ClickNext);
    t.Method("HideNext", &PopupGame::HideNext);
    t.Method("TrophiesButtonClick", &PopupGame::TrophiesButtonClick);
}
