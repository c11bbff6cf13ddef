#include "screens/menu/PopupNav.h"

#include "core/locator/Globals.h"
#include "crafting/level/BonusData.h"
#include "engine/core/Console.h"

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
    engine::Console::Log(std::string("PopupNav.LoadingBonusView(") +
                         (bonusData ? bonusData->Name() : "none") + ")");
}

void PopupNav::HideBonusView()
{
    engine::Console::Log("PopupNav.HideBonusView");
}

void PopupNav::RegisterFields(engine::TypeBuilder<PopupNav>& t)
{
    t.Field("levelBar", &PopupNav::levelBar);
    t.Field("buttonRestart", &PopupNav::buttonRestart);
    t.Field("stepProgressView", &PopupNav::stepProgressView);
    t.Method("Restart", &PopupNav::Restart);
    t.Method("SetInteractableRestart", &PopupNav::SetInteractableRestart);
    t.Method("HideBonusView", &PopupNav::HideBonusView);
}
