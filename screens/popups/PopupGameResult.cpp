/*
 * Turns a level's scores into stars and coins, then pays the player by one of three routes and
 * moves the game on. Open computes star and money and starts the count-up; Sell, XAdsMoney and
 * XInstagramMoney each change the balance, close the screen and end in TryShowTrophy. The stored
 * NoThankCount links one visit to the next: it decides the multiplier offered, and with it the
 * analytics name and the video placement. The two rewarded routes finish in callbacks, so they
 * hold the screen by Ref.
 */
#include "screens/popups/PopupGameResult.h"

#include "core/locator/Globals.h"
#include "core/save/DataStoreAge.h"
#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "screens/effects/PopupFx.h"
#include "screens/menu/PopupNav.h"
#include "services/analytics/Analytics.h"

#include <cmath>

namespace
{

Globals* Locator()
{
    return Globals::instance.Get();
}

TrophiesShelfController* Trophies()
{
    Globals* globals = Locator();
    return globals ? globals->trophiesShelfController.Get() : nullptr;
}

template <typename T> T* Screen()
{
    // Null covers only a missing Globals or popup manager; when the manager has no such screen,
    // GetPopup throws.
    Globals* globals = Locator();
    PopupManager* popups = globals ? globals->popupManager.Get() : nullptr;
    return popups ? popups->GetPopup<T>() : nullptr;
}

} // namespace

std::shared_ptr<EventNumber<int>> PopupGameResult::NoThankCount()
{
    return DataStoreAge::GetData(NoThankCountKey, std::make_shared<EventNumber<int>>(0));
}

PopupGameResult::BuffCost PopupGameResult::CurrentBuffCost()
{
    // The count runs 0, 1, 2: the first two visits offer X2 and the third X4. Refusing that X4
    // makes Sell wrap the count to 0, so the next offer is X2 again.
    return NoThankCount()->Value() < 2 ? BuffCost::X2 : BuffCost::X4;
}

// Worked out from the stored count at each call, so callers must ask for the name before they
// change that count.
std::string PopupGameResult::AnalyticName()
{
    return CurrentBuffCost() == BuffCost::X2 ? "result_screen_x2_money" : "result_screen_x4_money";
}

void PopupGameResult::PreviewModel(const engine::Vector3& cameraRotation)
{
    Globals* globals = Locator();
    ModelController* controller = globals ? globals->modelController.Get() : nullptr;
    ModelView* model = controller ? controller->CurrentModel() : nullptr;
    CurrentCameraView* camera = globals ? globals->currentCameraView.Get() : nullptr;
    // Both are needed. Without either the result screen still opens, only with no preview.
    if (!model || !camera)
    {
        engine::Console::LogWarning("Result preview: no current model or preview camera");
        return;
    }
    model->GetSceneObject()->SetActive(true);
    camera->Show(model->GetTransform()->Position() + camera->DefaultOffset());
    camera->SetRotation(cameraRotation);
}

// Each star is one step up from CurrentStarOn, so callers reset the row with SetStarOn(0) before
// starting this. With a null starsView the waits still run and nothing lights.
engine::Routine PopupGameResult::IECountStars(StarsView* starsView, float percentDone, float percentHammer,
                                              float percentReflect, float percentIncreaseSize)
{
    const auto lightOne = [starsView]
    {
        if (starsView)
            starsView->SetStarOn(starsView->CurrentStarOn + 1);
    };
    co_await engine::WaitForSeconds(StarDelay);
    // The stars light in this order, which differs from the parameter order. A score that falls
    // short still takes its wait, so the later stars keep their time slots.
    for (const float score : {percentIncreaseSize, percentHammer, percentReflect})
    {
        if (score >= GameData::MIN_PERCENT_TO_GET_STAR)
            lightOne();
        co_await engine::WaitForSeconds(StarDelay);
    }
    // A score that is not a number lights no test star, as GetStar counts none.
    const int testStars = std::isfinite(percentDone) && percentDone > 0.f
                              ? static_cast<int>(std::floor(std::min(percentDone, 1000.f)))
                              : 0;
    // percentDone is a number of stars, not a fraction of one: 1.7 floors to 1 and 0.9 gives none.
    // The cap of 1000 keeps the conversion to int in range.
    for (int i = 0; i < testStars; ++i)
    {
        lightOne();
        co_await engine::WaitForSeconds(StarDelay);
    }
}

void PopupGameResult::Open(float percentDone, float percentHammer, float percentReflect,
                           float percentIncreaseSize)
{
    engine::Console::Log(engine::Format("PopupGameResult.Open({0}, {1}, {2}, {3})", percentDone,
                                        percentHammer, percentReflect, percentIncreaseSize));
    if (engine::SceneObject* button = m_instagrammButton.Get())
        button->SetActive(!GameData::IsInstagramSubscribed()->Value());
    Analytics::OnOfferPopupShown(AnalyticName());
    // PopupManager::ChestSchedule does nothing until this flag is set.
    GameData::justClosePopupResult = true;

    // TryShowTrophy uses the same test to unlock a trophy, so the two must stay in step for the
    // preview to match what follows.
    TrophiesShelfController* trophies = Trophies();
    if (trophies && trophies->HasLockedTrophies())
        trophies->PreviewTrophy();
    else
        PreviewModel(m_cameraRotation);

    // GetStar takes percentDone last, while Open and IECountStars take it first. All four are
    // floats, so a mix-up would still compile.
    star = GameData::GetStar(percentHammer, percentReflect, percentIncreaseSize, percentDone);
    // Relies on isBonusLevel still being set; TryShowTrophy clears it when the screen is left.
    money = GameData::GetMoney(star, GameData::isBonusLevel ? 1.5f : 1.f);
    if (StarsView* stars = starsView.Get())
    {
        stars->SetMaxStar(GameData::MaxStar);
        stars->SetStarOn(0);
    }
    if (engine::Text* cost = costView.Get())
        cost->SetText(engine::Format("{0}", money));
    // The enum's own number, 2 or 4, is the label, and XAdsMoney multiplies by the same number.
    if (TextFormatView* button = textBtnXMoney.Get())
        button->SetString({std::to_string(static_cast<int>(CurrentBuffCost()))});

    Popup::Open();
    StartRoutine(
        IECountStars(starsView.Get(), percentDone, percentHammer, percentReflect, percentIncreaseSize));
    if (PopupFx* fx = Screen<PopupFx>())
        fx->ShowConfettiDuo(nullptr);
}

void PopupGameResult::Sell()
{
    Close();
    // Reported before the refusal count moves on, so the event names the offer that was on screen.
    Analytics::OnOfferPopupSkipped(AnalyticName());
    const auto coins = GameData::Money();
    coins->SetValue(coins->Value() + money);
    const auto refusals = NoThankCount();
    refusals->SetValue(refusals->Value() >= 2 ? 0 : refusals->Value() + 1);
    TryShowTrophy();
}

void PopupGameResult::XAdsMoney()
{
    // Read once and captured, so the placement and the payout follow the same offer.
    const BuffCost buff = CurrentBuffCost();
    const Mediation::VideoHandler::Type placement =
        buff == BuffCost::X4 ? Mediation::VideoHandler::Type::result_screen_x4_money
                             : Mediation::VideoHandler::Type::result_screen_x2_money;
    // The video may outlast the screen; the Ref then gives null and the callback returns at once.
    const engine::Ref<PopupGameResult> self(this);
    Mediation::ShowRewardedVideoWithAnalytics(
        placement,
        [self, buff]
        {
            PopupGameResult* screen = self.Get();
            if (!screen)
                return;
            // Must come before the reset below: at count 2 the name is the x4 one, and after the
            // reset it would be the x2 one.
            Analytics::OnOfferPopupAccepted(screen->AnalyticName());
            const auto coins = GameData::Money();
            // Converting to double before multiplying keeps the product from overflowing int. With
            // money 150 and X4 the balance grows by 600.
            coins->SetValue(coins->Value() + static_cast<double>(screen->money) * static_cast<int>(buff));
            NoThankCount()->SetValue(0);
            screen->Close();
            screen->TryShowTrophy();
        },
        nullptr);
}

void PopupGameResult::XInstagramMoney()
{
    InstagrammCost* cost = m_instagrammCost.Get();
    if (!cost)
    {
        engine::Console::LogError("PopupGameResult: m_instagrammCost is not set");
        return;
    }
    if (!cost->CanUnlock())
        return;
    const engine::Ref<PopupGameResult> self(this);
    cost->Unlock(
        [self](bool)
        {
            PopupGameResult* screen = self.Get();
            if (!screen)
                return;
            const auto coins = GameData::Money();
            // The fixed bonus is paid in place of the level's coins, and the refusal count stays
            // as it was.
            coins->SetValue(coins->Value() + InstagramBonus);
            screen->Close();
            screen->TryShowTrophy();
        },
        Mediation::VideoHandler::Type::None);
}

void PopupGameResult::TryShowTrophy()
{
    // Cleared ahead of the branch so that both ways out drop the 1.5 bonus factor.
    GameData::isBonusLevel = false;
    TrophiesShelfController* trophies = Trophies();
    if (trophies && trophies->HasLockedTrophies())
    {
        if (PopupNav* nav = Screen<PopupNav>())
            nav->Close();
        // This path returns without hiding the preview camera or restarting the flow.
        trophies->UnlockTrophy();
        return;
    }
    Globals* globals = Locator();
    if (CurrentCameraView* camera = globals ? globals->currentCameraView.Get() : nullptr)
        camera->Hide();
    if (GameManager* game = globals ? globals->gameManager.Get() : nullptr)
        game->Restart();
    else
        engine::Console::LogError("PopupGameResult: no level flow to start the next level");
}

void PopupGameResult::RegisterFields(engine::TypeBuilder<PopupGameResult>& t)
{
    // money and star are not registered, since Open computes them afresh.
    t.Field("costView", &PopupGameResult::costView);
    t.Field("starsView", &PopupGameResult::starsView);
    t.Field("moneyFlyerGenerator", &PopupGameResult::moneyFlyerGenerator);
    t.Field("moneyViewAnchor", &PopupGameResult::moneyViewAnchor);
    t.Field("textBtnXMoney", &PopupGameResult::textBtnXMoney);
    t.Field("m_cameraRotation", &PopupGameResult::m_cameraRotation);
    t.Field("m_instagrammCost", &PopupGameResult::m_instagrammCost);
    t.Field("m_instagrammButton", &PopupGameResult::m_instagrammButton);
    t.Method("Sell", &PopupGameResult::Sell);
    t.Method("XAdsMoney", &PopupGameResult::XAdsMoney);
    t.Method("XInstagramMoney", &PopupGameResult::XInstagramMoney);
}
