/*
 * Drives the start menu and picks the level it offers. On start it sets the privacy button,
 * searches for a level without a trophy unless one is forced, and then asks the game manager for a
 * preview. The choice travels through GameData::RestartedLevelID, not through a return value. The
 * button handlers look up the locator or the consent module anew on each press and log when it is
 * missing.
 */
#include "screens/menu/PopupMenu.h"

#include "core/locator/Globals.h"
#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "screens/popups/PopupSettings.h"
#include "screens/popups/PopupShop.h"
#include "services/consent/GdprRoot.h"

#include <algorithm>

namespace
{
// The caller's name goes into the message: "OnStart" logs "PopupMenu.OnStart: the main scene's
// locator is missing". The result may be null, so callers must still test it.
Globals* SceneGlobals(const char* what)
{
    Globals* globals = Globals::instance.Get();
    if (!globals)
        engine::Console::LogError(std::string("PopupMenu.") + what + ": the main scene's locator is missing");
    return globals;
}
} // namespace

void PopupMenu::OnStart()
{
    const GDPR::GdprRoot* consent = GDPR::GdprRoot::Instance.Get();
    // The button is hidden both when there is no consent module and when its settings are not
    // available.
    if (engine::SceneObject* button = m_gdprButton.Get())
        button->SetActive(consent && consent->gdprController.SettingsAvailable());

    // The search has to come before PreviewGame below, so that the level is settled when the
    // preview is requested.
    if (!GameData::isShowLevelForce)
        ChooseLevelWithoutTrophy();

    if (Globals* globals = SceneGlobals("OnStart"))
        if (GameManager* game = globals->gameManager.Get())
            game->PreviewGame();
}

void PopupMenu::ChooseLevelWithoutTrophy()
{
    Globals* globals = SceneGlobals("ChooseLevelWithoutTrophy");
    const TrophiesShelfController* trophies = globals ? globals->trophiesShelfController.Get() : nullptr;
    const LevelsConfig* levels = globals ? globals->LevelsConfig() : nullptr;
    // Without the shelf or the level list RestartedLevelID keeps its value.
    if (!trophies || !levels)
        return;
    const int trophyCount = trophies->TrophyCount();
    const int levelCount = static_cast<int>(levels->m_levels.size());
    // A room with more slots than levels is a content fault; the levels past the list's end do not exist.
    if (trophyCount > levelCount)
        engine::Console::LogWarning(
            engine::Format("PopupMenu: the trophy room has {0} slots but the level list only {1} levels",
                           trophyCount, levelCount));
    // The smaller count bounds the search: 12 slots and 10 levels check indices 0 to 9, while 3
    // slots and 10 levels check only 0 to 2.
    const int searched = std::min(trophyCount, levelCount);
    for (int i = 0; i < searched; ++i)
    {
        // The trophy is looked up by m_level_id, but the value stored is the position in the list.
        // If entries 0 and 1 have trophies and entry 2 has none, RestartedLevelID becomes 2,
        // whatever that entry's id is.
        if (!GameData::GetTrophyData(levels->m_levels[static_cast<size_t>(i)].m_level_id))
        {
            GameData::RestartedLevelID = i;
            return;
        }
    }
}

void PopupMenu::ClickStartGame()
{
    // The menu closes even if the locator or the game manager turns out to be missing; then no
    // level starts.
    Close();
    if (Globals* globals = SceneGlobals("ClickStartGame"))
        if (GameManager* game = globals->gameManager.Get())
            game->StartGame();
}

void PopupMenu::OnSettingsButtonClick()
{
    if (Globals* globals = SceneGlobals("OnSettingsButtonClick"))
        if (PopupManager* popups = globals->popupManager.Get())
            popups->GetPopup<PopupSettings>()->Open();
}

void PopupMenu::OpenShop()
{
    if (Globals* globals = SceneGlobals("OpenShop"))
        if (PopupManager* popups = globals->popupManager.Get())
            popups->GetPopup<PopupShop>()->Open();
}

void PopupMenu::OnGDPRButtonClick()
{
    if (GDPR::GdprRoot* consent = GDPR::GdprRoot::Instance.Get())
        consent->ShowPrivacySettings();
    else
        engine::Console::LogWarning("PopupMenu: there is no consent module to show the privacy settings");
}

void PopupMenu::RegisterFields(engine::TypeBuilder<PopupMenu>& t)
{
    t.Field("m_gdprButton", &PopupMenu::m_gdprButton);
    t.Method("ClickStartGame", &PopupMenu::ClickStartGame);
    t.Method("OnSettingsButtonClick", &PopupMenu::OnSettingsButtonClick);
    t.Method("OpenShop", &PopupMenu::OpenShop);
    t.Method("OnGDPRButtonClick", &PopupMenu::OnGDPRButtonClick);
}
