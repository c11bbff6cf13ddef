/*
 * Collects the screens found among the object's children and decides after a level result whether
 * a chest screen opens. Init fills listPopup, which GetPopup searches and fills first if needed.
 * ChestSchedule tries the chest before the chest room and stores the level index, so at most one
 * of them opens per index.
 */
#include "screens/popups/PopupManager.h"

#include "core/config/GlobalConfig.h"
#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "screens/popups/PopupChest.h"
#include "screens/popups/PopupChestRoom.h"

namespace
{
/// (value - origin) is a whole number of steps; a step of zero or less never matches (the remainder
/// would be undefined), with a warning naming the setting.
bool OnStep(int value, int origin, int step, const char* setting)
{
    if (step <= 0)
    {
        engine::Console::LogWarning(
            engine::Format("Chest schedule: {0} is {1}, so it never matches", setting, step));
        return false;
    }
    // With origin 3 and step 5, the values 3, 8 and 13 match. Values below the origin can match
    // too (-2 here), so callers check the lower bound first.
    return (value - origin) % step == 0;
}
} // namespace

void PopupManager::Init()
{
    if (init)
        return;
    // Set before the loop because a screen's own Init may call GetPopup, which would otherwise
    // start Init again. Such a call finds only the screens listed so far.
    init = true;
    const engine::SceneObject* self = GetSceneObject();
    for (size_t i = 0; i < self->ChildCount(); ++i)
    {
        // Only the child's own component counts, not one further down.
        if (Popup* popup = self->Child(i)->GetComponent<Popup>())
        {
            listPopup.emplace_back(popup);
            popup->Init();
        }
    }
    if (Popup* popup = defaultPopup.Get())
        popup->Open();
}

void PopupManager::OnEnable()
{
    ChestSchedule();
}

void PopupManager::ChestSchedule()
{
    if (!GameData::justClosePopupResult)
        return;
    const GlobalConfig* config = GlobalConfig::Instance();
    if (!config)
    {
        engine::Console::LogError("Chest schedule: GlobalConfig is not loaded");
        return;
    }
    const int level = GameData::LeveIndex()->Value();
    const auto opened = GameData::OpenChestLevelIndex();
    // The comparison is >= rather than ==, so going back to an earlier level opens no chest again.
    if (opened->Value() >= level)
        return;

    const int minLevel = config->chestConfig.minLevelIndexToOpenChest;
    if (level >= minLevel && OnStep(level, minLevel, config->chestConfig.levelStep, "chestConfig.levelStep"))
    {
        GetPopup<PopupChest>()->Open();
        // Stored only after Open returns: if GetPopup throws, the index is not marked as used.
        opened->SetValue(level);
        return;
    }
    const int roomStart = config->chestRoomConfig.startShowLevelIndex;
    if (level >= roomStart &&
        OnStep(level, roomStart, config->chestRoomConfig.stepShowLevel, "chestRoomConfig.stepShowLevel"))
    {
        GetPopup<PopupChestRoom>()->Open();
        opened->SetValue(level);
    }
}

void PopupManager::RegisterFields(engine::TypeBuilder<PopupManager>& t)
{
    t.Field("defaultPopup", &PopupManager::defaultPopup);
}
