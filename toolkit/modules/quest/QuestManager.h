#pragma once

#include "toolkit/modules/quest/Quest.h"
#include "toolkit/modules/quest/QuestTracking.h"

#include <functional>
#include <optional>
#include <string_view>

namespace TamselExtra::Quest
{

/// The quest flow: the host calls Init once and Track for its events, and listens on the callbacks.
class QuestManager
{
  public:
    /// Generation tries at most this many quests for one free slot before it gives up on it.
    static constexpr int MaxAttemptsPerSlot = 1000;

    QuestManager() = delete;

    /// Makes new quests instead of the random pick (optional).
    static inline std::function<QuestPtr()> questCreation;
    static inline std::function<void(QuestPtr q, bool justCreated)> onQuestStart;
    static inline std::function<void(QuestPtr q)> onQuestAcquireChanged;
    static inline std::function<void(QuestPtr q)> onQuestCompleted;

    /// Loads the stored quests, starts them, and tops the active list up.
    static void Init();
    /// Applies a game event to every active quest that follows it.
    static void Track(QuestTracking::TrackEvent evt, float value = 1.f);
    /// Tops the active list up to the capacity. When no addable quest turns up within
    /// MaxAttemptsPerSlot tries (no blueprints, or too few distinct quests under the same-blueprint
    /// and same-quest rules), the list stays shorter and the problem is logged.
    static void FillActiveQuests(std::optional<int> overrideCapacity = std::nullopt);
    /// Removes an active quest, reports it and tops the list up; nothing for a quest not active.
    static void CompleteQuest(const QuestPtr& quest);
    /// questCreation's quest, else a random blueprint with a random parameter set; null when there is
    /// nothing to make one from.
    static QuestPtr GenerateNewQuest();
    static bool CheckAddableQuest(const Quest& quest);
    static void QuestAcquireChanged(const QuestPtr& quest, float from);

    static void Log(std::string_view s);
    static void LogProblem(std::string_view s);

    /// Empties the lists, the callbacks and the settings cache (tests).
    static void ResetForTests();
};

} // namespace TamselExtra::Quest
