/*
 * Finds the quest settings once and keeps them for the rest of the module. Settings() always has
 * something to return: the cached asset, else the asset loaded by name, else a default object made
 * on first need. Use() puts other settings in place of the loaded ones, and ClearCache() starts
 * over.
 */
#include "toolkit/modules/quest/QuestResources.h"

#include "engine/content/Resources.h"
#include "engine/content/TypeBuilder.h"
#include "toolkit/modules/quest/QuestManager.h"

#include <memory>

namespace TamselExtra::Quest
{
namespace
{
struct Cache
{
    engine::Ref<QuestResources> instance;
    // Set by the first load attempt or by Use(). From then on a missing or destroyed asset means
    // the defaults, not another load.
    bool tried = false;
    std::unique_ptr<QuestResources> defaults;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}
} // namespace

void QuestResources::RegisterFields(engine::TypeBuilder<QuestResources>& t)
{
    t.Field("activeQuestCount", &QuestResources::activeQuestCount);
    t.Field("comingQuestCount", &QuestResources::comingQuestCount);
    t.Field("autoClaimQuests", &QuestResources::autoClaimQuests);
    t.Field("autoSaveQuests", &QuestResources::autoSaveQuests);
    t.Field("allowSameBlueprint", &QuestResources::allowSameBlueprint);
    t.Field("allowSameQuest", &QuestResources::allowSameQuest);
    t.Field("blueprints", &QuestResources::blueprints);
}

QuestResources* QuestResources::Instance()
{
    Cache& c = TheCache();
    if (QuestResources* alive = c.instance.Get())
        return alive;
    if (c.tried)
        return nullptr;
    c.tried = true;
    c.instance = engine::Resources::Load<QuestResources>("QuestResources");
    return c.instance.Get();
}

QuestResources& QuestResources::Settings()
{
    if (QuestResources* r = Instance())
        return *r;
    Cache& c = TheCache();
    if (!c.defaults)
    {
        QuestManager::LogProblem("No QuestResources: the defaults are used, with no blueprints");
        c.defaults = std::make_unique<QuestResources>();
    }
    return *c.defaults;
}

void QuestResources::Use(QuestResources* resources)
{
    Cache& c = TheCache();
    c.instance = resources;
    // Passing null therefore switches the module to the defaults without a load.
    c.tried = true;
}

void QuestResources::ClearCache()
{
    // Destroys the default object too, so references to it from Settings() must not be kept across
    // this call.
    TheCache() = Cache{};
}

} // namespace TamselExtra::Quest
