/*
 * Shows the failed level's model with an empty star row and restarts the level flow on request,
 * borrowing the preview and the star count-up from PopupGameResult.
 */
#include "screens/popups/PopupGameOver.h"

#include "core/locator/Globals.h"
#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "screens/popups/PopupGameResult.h"

void PopupGameOver::Open()
{
    PopupGameResult::PreviewModel(m_cameraRotation);
    star = 0;
    money = GameData::GetMoney(0, 1.f);
    if (StarsView* stars = starsView.Get())
    {
        stars->SetMaxStar(GameData::MaxStar);
        stars->SetStarOn(0);
    }
    Popup::Open();
    // With every score at zero the shared count-up lights nothing and only runs through its waits,
    // 4 x 0.2 = 0.8 s.
    StartRoutine(PopupGameResult::IECountStars(starsView.Get(), 0.f, 0.f, 0.f, 0.f));
}

// Restarts the flow without crediting coins, unlike PopupGameResult::Sell.
void PopupGameOver::Sell()
{
    Globals* globals = Globals::instance.Get();
    if (GameManager* game = globals ? globals->gameManager.Get() : nullptr)
        game->Restart();
    else
        engine::Console::LogError("PopupGameOver: no level flow to play the level again");
}

void PopupGameOver::RegisterFields(engine::TypeBuilder<PopupGameOver>& t)
{
    t.Field("starsView", &PopupGameOver::starsView);
    t.Field("m_cameraRotation", &PopupGameOver::m_cameraRotation);
    t.Method("Sell", &PopupGameOver::Sell);
}
