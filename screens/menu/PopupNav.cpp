/*
 * Connects the navigation bar to the level flow and to the bonus offer. Restart goes straight to
 * the game manager. LoadingBonusView fills and shows the offer, HideBonusView takes it away, and
 * StartBonusLevel marks the next run as a bonus level before restarting through the same game
 * manager.
 */
#include "screens/menu/PopupNav.h"

#include "core/config/AdsConfig.h"
#include "core/config/GlobalConfig.h"
#include "core/locator/Globals.h"
#include "core/state/GameData.h"
#include "crafting/level/BonusData.h"
#include "engine/core/Console.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"

void PopupNav::Restart()
{
    Globals* globals = Globals::instance.Get();
    if (GameManager* game = globals ? globals->gameManager.Get() : nullptr)
        game->Restart();
    else
        engine::Console::LogError("PopupNav.Restart: there is no level flow in this scene");
}

void PopupNav::SetInteractableRestart(bool value)
{
    if (engine::Button* button = buttonRestart.Get())
        button->SetInteractable(value);
}

void PopupNav::LoadingBonusView(BonusData* bonusData)
{
    BonusView* view = bonusView.Get();
    if (!view)
        return;
    // The view gets its data before the panel or the button can appear.
    view->UpdateView(bonusData);
    const AdsConfig* ads = GlobalConfig::Instance() ? GlobalConfig::Instance()->adsConfig.Get() : nullptr;
    // Without an ads config the threshold is 2. The comparison is strict, so level index 2 shows
    // just the button and index 3 is the first to show the panel too.
    const int after = ads ? ads->ShowBonusPopupAfterLevel() : 2;
    if (GameData::LeveIndex()->Value() > after)
        view->ShowPopup();
    view->ShowButton();
}

void PopupNav::HideBonusView()
{
    if (BonusView* view = bonusView.Get())
    {
        view->HidePopup();
        view->HideButton();
    }
}

void PopupNav::StartBonusLevel()
{
    Mediation::ShowRewardedVideoWithAnalytics(
        Mediation::VideoHandler::Type::bonus_level,
        []
        {
            // The flag is set before Restart so that the restarted level can already see it.
            GameData::isBonusLevel = true;
            Analytics::OnOfferPopupAccepted(BonusView::AnalyticName);
            Globals* globals = Globals::instance.Get();
            if (GameManager* game = globals ? globals->gameManager.Get() : nullptr)
                game->Restart();
        },
        nullptr);
}

void PopupNav::RegisterFields(engine::TypeBuilder<PopupNav>& t)
{
    t.Field("levelBar", &PopupNav::levelBar);
    t.Field("buttonRestart", &PopupNav::buttonRestart);
    t.Field("stepProgressView", &PopupNav::stepProgressView);
    t.Field("bonusView", &PopupNav::bonusView);
    t.Method("Restart", &PopupNav::Restart);
    t.Method("SetInteractableRestart", &PopupNav::SetInteractableRestart);
    t.Method("HideBonusView", &PopupNav::HideBonusView);
    t.Method("StartBonusLevel", &PopupNav::StartBonusLevel);
}
