/*
 * Runs the life of quests on top of the lists in QuestStorage and the rules in QuestResources.
 * Init loads and announces the stored quests, then fills the free slots with generated ones. Track
 * changes the progress of matching quests and reports each change, which may complete a quest, and
 * completing one frees a slot that is filled again. Progress changes and refills end in an
 * automatic save when the settings ask for it. The state is static, so there is one quest flow per
 * process.
 */
#include "toolkit/modules/quest/QuestManager.h"

#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "toolkit/helpers/ColorUtils.h"
#include "toolkit/helpers/SuperLog.h"
#include "toolkit/modules/quest/QuestBlueprint.h"
#include "toolkit/modules/quest/QuestResources.h"
#include "toolkit/modules/quest/QuestStorage.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace TamselExtra::Quest
{

void QuestManager::Log(std::string_view s)
{
    SuperLog::Log(s, nullptr, "Quest", ColorUtils::lightGreen);
}

void QuestManager::LogProblem(std::string_view s)
{
    SuperLog::Log(s, nullptr, "Quest", engine::Color::Red());
}

void QuestManager::Init()
{
    Log("Init manager");
    QuestStorage::Load();
    // A copy, so a callback that completes a quest can't disturb the loop by changing the active
    // list.
    const std::vector<QuestPtr> loaded = QuestStorage::activeQuests();
    for (const QuestPtr& q : loaded)
        if (onQuestStart)
            onQuestStart(q, false);
    // Comes after the loop, so stored quests are announced with false and only the new ones with
    // true.
    FillActiveQuests();
}

void QuestManager::Track(QuestTracking::TrackEvent evt, float value)
{
    using T = QuestTracking::TrackType;
    // Reports wait until the loop is done: an automatic claim erases from the active list and
    // appends to it, which would invalidate the iteration. The shared pointers keep the quests
    // alive meanwhile.
    std::vector<std::pair<QuestPtr, float>> changed;
    for (const QuestPtr& q : QuestStorage::activeQuests())
    {
        const QuestBlueprint* b = q ? q->connectedBlueprint.Get() : nullptr;
        if (!b || !b->CanTrack(evt))
            continue;
        const QuestEventConfig* config = b->GetEventConfig(evt);
        if (!config)
            continue;
        const float old = q->acquired;
        float next = old;
        switch (config->trackType)
        {
        case T::Increment:
            next = old + value;
            break;
        case T::Override:
            next = value;
            break;
        case T::Reset:
            next = 0.f;
            break;
        case T::OverrideBigger:
            // With a progress of 5, a value of 3 leaves 5 and a value of 8 gives 8, so this tracks
            // a best result.
            next = std::max(value, old);
            break;
        case T::OverrideSmaller:
            next = std::min(value, old);
            break;
        default:
            LogProblem("Unknown track type in event config");
            break;
        }
        q->acquired = next;
        // An event that leaves the progress as it was causes no callback, no claim and no save.
        if (next != old)
            changed.emplace_back(q, old);
    }
    for (const auto& [q, from] : changed)
        QuestAcquireChanged(q, from);
}

void QuestManager::QuestAcquireChanged(const QuestPtr& quest, float /*from*/)
{
    if (!quest)
        return;
    if (onQuestAcquireChanged)
        onQuestAcquireChanged(quest);
    // Listeners hear of the new progress before the quest can complete. Without automatic claiming
    // it stays in the list until the host calls CompleteQuest.
    if (quest->acquired >= quest->Requirement() && QuestResources::Settings().autoClaimQuests)
        CompleteQuest(quest);
    // Saving last lets the stored lists include the removal and refill of a claim made just above.
    QuestStorage::TryAutoSave();
}

void QuestManager::FillActiveQuests(std::optional<int> overrideCapacity)
{
    const int capacity = overrideCapacity ? *overrideCapacity : QuestResources::Settings().activeQuestCount;
    auto& active = QuestStorage::activeQuests();
    if (static_cast<int>(active.size()) >= capacity)
        return;
    bool appended = false;
    while (static_cast<int>(active.size()) < capacity)
    {
        QuestPtr quest;
        for (int attempt = 0; attempt < MaxAttemptsPerSlot && !quest; ++attempt)
        {
            QuestPtr candidate = GenerateNewQuest();
            if (!candidate)
                break; // nothing to make quests from: more tries give nothing either
            // The check sees the quests appended earlier in this fill as well, so new quests are
            // also compared with each other.
            if (CheckAddableQuest(*candidate))
                quest = std::move(candidate);
        }
        if (!quest)
        {
            LogProblem("Can't generate enough quests: " + std::to_string(active.size()) + " of " +
                       std::to_string(capacity) + " active");
            // Ends the whole fill, since the next slot would face the same list and the same
            // rules.
            break;
        }
        // Must precede the move below, which empties the pointer. The listener therefore runs
        // while the quest is not yet in the active list.
        if (onQuestStart)
            onQuestStart(quest, true);
        active.push_back(std::move(quest));
        appended = true;
    }
    if (appended)
        QuestStorage::TryAutoSave();
}

// Does not look at the progress, so a host can also complete a quest that is short of its
// requirement.
void QuestManager::CompleteQuest(const QuestPtr& quest)
{
    auto& active = QuestStorage::activeQuests();
    auto it = std::find(active.begin(), active.end(), quest);
    if (!quest || it == active.end())
        return;
    // Erased before the callback, so listeners see the list without it and a repeated call for the
    // same quest does nothing.
    active.erase(it);
    if (onQuestCompleted)
        onQuestCompleted(quest);
    FillActiveQuests();
}

QuestPtr QuestManager::GenerateNewQuest()
{
    // A null from the hook is no failure: the random pick below takes over.
    if (questCreation)
        if (QuestPtr q = questCreation())
            return q;
    std::vector<QuestBlueprint*> blueprints;
    for (const auto& ref : QuestResources::Settings().blueprints)
        if (QuestBlueprint* b = ref.Get())
            blueprints.push_back(b);
    if (blueprints.empty())
        return nullptr;
    engine::Random& random = engine::Random::Shared();
    QuestBlueprint* b = blueprints[static_cast<size_t>(random.Range(0, static_cast<int>(blueprints.size())))];
    // Index 0 stands in for an empty parameter list, for which the blueprint reports zeros.
    const int index = b->paramList.empty() ? 0 : random.Range(0, static_cast<int>(b->paramList.size()));
    return b->Create(index);
}

// Compares a candidate with the active list. If A with index 1 is active, forbidding the same
// blueprint refuses every A, whatever allowSameQuest says. Allowing the blueprint but not the same
// quest refuses only A with index 1 and accepts A with index 2.
bool QuestManager::CheckAddableQuest(const Quest& quest)
{
    const QuestResources& r = QuestResources::Settings();
    if (r.allowSameBlueprint && r.allowSameQuest)
        return true;
    for (const QuestPtr& a : QuestStorage::activeQuests())
    {
        if (!a || a->blueprintID != quest.blueprintID)
            continue;
        if (!r.allowSameBlueprint)
            return false;
        if (a->paramIndex == quest.paramIndex)
            return false;
    }
    return true;
}

void QuestManager::ResetForTests()
{
    questCreation = nullptr;
    onQuestStart = nullptr;
    onQuestAcquireChanged = nullptr;
    onQuestCompleted = nullptr;
    QuestStorage::activeQuests().clear();
    QuestStorage::comingQuests().clear();
    QuestResources::ClearCache();
}

} // namespace TamselExtra::Quest
