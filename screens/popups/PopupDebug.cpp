/*
 * Applies test switches to the running game: scene look, interface, unlocks, balances and the
 * level index. Scene objects are looked up through Globals at each action and not kept. Showing
 * and chromakeyOn are static, so they outlive the panel object, and Init puts both back into
 * effect on the next one. NextLevel and PreviousLevel only choose an index; SkipTo then unlocks a
 * trophy, stores the index and restarts the flow.
 */
#include "screens/popups/PopupDebug.h"

#include "core/config/GlobalConfig.h"
#include "core/locator/Globals.h"
#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "screens/menu/HelpTextView.h"
#include "screens/menu/ListStageMenuView.h"
#include "screens/menu/PopupGame.h"
#include "screens/menu/PopupNav.h"

namespace
{
Globals* Locator()
{
    return Globals::instance.Get();
}

int LevelCount()
{
    // Zero stands for a missing config as well as an empty one, so a caller must test the result
    // before dividing by it.
    Globals* globals = Locator();
    const LevelsConfig* levels = globals ? globals->LevelsConfig() : nullptr;
    return levels ? static_cast<int>(levels->m_levels.size()) : 0;
}
} // namespace

void PopupDebug::Close()
{
    Popup::Close();
    // Keeps Init from reopening the panel after the next load.
    Showing = false;
}

void PopupDebug::Init()
{
    if (Showing)
        ShowPanel();
    // Runs even when the panel stays hidden, because a new scene's camera and glow do not know the
    // kept flag.
    ApplyChromakey();
}

void PopupDebug::ShowPanel()
{
    GetSceneObject()->SetActive(true);
}

void PopupDebug::ApplyChromakey() const
{
    Globals* globals = Locator();
    if (!globals)
        return;
    if (GameViewCamera* camera = globals->gameViewCamera.Get())
        camera->SetBackgroundColor(chromakeyOn ? chromakeyColor : normalColor);
    if (GlowView* glow = globals->glowView.Get())
        glow->SetEnableView(!chromakeyOn);
}

void PopupDebug::SwitchChromakey()
{
    chromakeyOn = !chromakeyOn;
    ApplyChromakey();
}

void PopupDebug::SwitchUI()
{
    // The flag flips before the lookups, so it changes even with no popup manager. GetPopup throws
    // when a screen is missing and never returns null, which is why its results are used
    // unchecked.
    IsUIEnabled = !IsUIEnabled;
    Globals* globals = Locator();
    PopupManager* popups = globals ? globals->popupManager.Get() : nullptr;
    if (!popups)
        return;
    popups->GetPopup<PopupNav>()->Close();
    PopupGame* game = popups->GetPopup<PopupGame>();
    if (HelpTextView* help = game->helpTextView.Get())
        help->GetSceneObject()->SetActive(IsUIEnabled);
    if (ListStageMenuView* stages = game->GetSceneObject()->GetComponentInChildren<ListStageMenuView>(true))
        stages->GetSceneObject()->SetActive(IsUIEnabled);
}

void PopupDebug::UnlockAll()
{
    Globals* globals = Locator();
    if (!globals)
        return;
    if (ShopTextureManager* shop = globals->shopTextureManager.Get())
        shop->UnlockAllItems();
    if (ShopHammerManager* shop = globals->shopHammerManager.Get())
        shop->UnlockAllItems();
    if (ShopColorManager* shop = globals->shopColorManager.Get())
        shop->UnlockAllItems();
    if (ShopPatternManager* shop = globals->shopPatternManager.Get())
        shop->UnlockAllItems();
}

void PopupDebug::SkipTo(int levelIndex)
{
    const int count = LevelCount();
    Globals* globals = Locator();
    if (count > 0 && globals)
    {
        // The trophy is that of the level being left, so the index is read before SetValue
        // replaces it. The double remainder wraps it into 0..count-1 whatever its sign: with 10
        // levels, 23 gives 3 and -1 gives 9, where a single % would leave -1.
        const int current = GameData::LeveIndex()->Value();
        if (TrophiesShelfController* room = globals->trophiesShelfController.Get())
            room->UnlockTrophy(((current % count) + count) % count);
    }
    GameData::LeveIndex()->SetValue(levelIndex);
    // Both are set before Restart so that they are in place when the flow starts again. Without a
    // GameManager the new index still stays stored.
    GameData::isShowLevelForce = true;
    GameData::RestartedLevelID = -1;
    if (GameManager* game = globals ? globals->gameManager.Get() : nullptr)
        game->Restart();
}

void PopupDebug::NextLevel()
{
    SkipTo(GameData::LeveIndex()->Value() + 1);
}

void PopupDebug::PreviousLevel()
{
    const int index = GameData::LeveIndex()->Value();
    if (index == 0)
        return;
    SkipTo(index - 1);
}

void PopupDebug::AddCoin(int amount)
{
    // Despite the method's name this raises the replay coins; AddMoney raises the ordinary
    // balance.
    const auto coins = GameData::ReplayCoins();
    coins->SetValue(coins->Value() + amount);
}

void PopupDebug::AddMoney(int amount)
{
    const auto money = GameData::Money();
    money->SetValue(money->Value() + amount);
}

void PopupDebug::SwitchGodMode()
{
    if (GlobalConfig* config = GlobalConfig::Instance())
        config->SetIsGodMode(!config->IsGodMode());
}

void PopupDebug::RegisterFields(engine::TypeBuilder<PopupDebug>& t)
{
    t.Field("chromakeyColor", &PopupDebug::chromakeyColor);
    t.Field("normalColor", &PopupDebug::normalColor);
    t.Field("IsUIEnabled", &PopupDebug::IsUIEnabled);
    t.Field("IsNextButton", &PopupDebug::IsNextButton);
    t.Method("ShowPanel", &PopupDebug::ShowPanel);
    t.Method("Close", &PopupDebug::Close);
    t.Method("SwitchChromakey", &PopupDebug::SwitchChromakey);
    t.Method("SwitchUI", &PopupDebug::SwitchUI);
    t.Method("SwitchNextButton", &PopupDebug::SwitchNextButton);
    t.Method("UnlockAll", &PopupDebug::UnlockAll);
    t.Method("NextLevel", &PopupDebug::NextLevel);
    t.Method("PreviousLevel", &PopupDebug::PreviousLevel);
    t.Method("AddCoin", &PopupDebug::AddCoin);
    t.Method("AddMoney", &PopupDebug::AddMoney);
    t.Method("SwitchGodMode", &PopupDebug::SwitchGodMode);
}
