#pragma once

#include "toolkit/modules/quest/Quest.h"

#include <string>
#include <string_view>
#include <vector>

namespace TamselExtra::Quest
{

/// The active and coming quests and their stored form in the engine's preferences: prefix + "count",
/// and prefix + index for "bid:<blueprint id>;pid:<index>;acq:<progress>" (the progress as the
/// shortest text that reads back to the same float).
class QuestStorage
{
  public:
    static constexpr const char* PREFS_ACTIVE = "_krvaquest_active_";
    static constexpr const char* PREFS_COMING = "_krvaquest_coming_";
    static constexpr char SEP_KVP = ':';
    static constexpr char SEP_PARAMS = ';';

    QuestStorage() = delete;

    static std::vector<QuestPtr>& activeQuests();
    static std::vector<QuestPtr>& comingQuests();

    static void Load() { LoadQuests(); }
    static void LoadQuests();
    static void Save() { SaveQuests(); }
    static void SaveQuests();
    /// Save when the settings ask for saving after every change.
    static void TryAutoSave();
    static void LoadQuests(std::vector<QuestPtr>& list, const std::string& prefKey);
    static void SaveQuests(const std::vector<QuestPtr>& list, const std::string& prefKey);
    static std::string SerializeQuest(const Quest& quest);
    /// Null for an empty text or one without a blueprint id; unreadable numbers read as 0.
    static QuestPtr DeserializeQuest(std::string_view text);
    /// Connects the quest's blueprint; false (logged) when there is none of that id.
    static bool PreloadQuest(const QuestPtr& quest);
};

} // namespace TamselExtra::Quest
