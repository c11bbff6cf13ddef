#pragma once

#include "engine/content/Asset.h"
#include "engine/object/Ref.h"
#include "toolkit/modules/quest/QuestBlueprint.h"

#include <vector>

namespace TamselExtra::Quest
{

/// The quest settings and blueprints ("QuestResources", loaded once by name).
class QuestResources : public engine::Asset
{
  public:
    int activeQuestCount = 3;
    /// Size of the upcoming list (stored, never filled by the module).
    int comingQuestCount = 3;
    bool autoClaimQuests = false;
    bool autoSaveQuests = true;
    bool allowSameBlueprint = true;
    bool allowSameQuest = false;
    std::vector<engine::Ref<QuestBlueprint>> blueprints;

    /// The cached asset; else "QuestResources" loaded and cached (a failed load too, not retried).
    static QuestResources* Instance();
    /// Instance(), or built-in defaults with no blueprints when the asset is missing (said once).
    static QuestResources& Settings();
    /// Makes `resources` the cached settings (tests, and hosts that build their settings in code).
    static void Use(QuestResources* resources);
    /// Forgets the cache (tests).
    static void ClearCache();

    static void RegisterFields(engine::TypeBuilder<QuestResources>& t);
};

} // namespace TamselExtra::Quest
