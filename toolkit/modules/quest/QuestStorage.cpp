/*
 * Holds the two quest lists in memory and moves them to and from the preferences. Saving writes a
 * count and one line of text per quest; loading reads that many lines, parses each and reconnects
 * it to its blueprint by id. Quests that can't be parsed or connected are left out, so the rest of
 * the module finds a blueprint on each loaded quest. Loading therefore needs the quest settings to
 * be available.
 */
#include "toolkit/modules/quest/QuestStorage.h"

#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"
#include "toolkit/modules/quest/QuestManager.h"
#include "toolkit/modules/quest/QuestResources.h"

#include <charconv>
#include <map>

namespace TamselExtra::Quest
{
namespace
{
// Keeps empty pieces: "a;;b" gives "a", "" and "b", and an empty text gives one empty piece. The
// pieces are views into s and live no longer than its characters.
std::vector<std::string_view> Split(std::string_view s, char sep)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t at = s.find(sep); at != std::string_view::npos; at = s.find(sep, start))
    {
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    out.push_back(s.substr(start));
    return out;
}

template <typename T> T ParseOrZero(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12x" gives 0 rather than 12, and so does a value out of
    // range.
    return ec == std::errc() && ptr == end ? value : T{};
}
} // namespace

std::vector<QuestPtr>& QuestStorage::activeQuests()
{
    static std::vector<QuestPtr> list;
    return list;
}

std::vector<QuestPtr>& QuestStorage::comingQuests()
{
    static std::vector<QuestPtr> list;
    return list;
}

void QuestStorage::LoadQuests()
{
    QuestManager::Log("Loading quests");
    LoadQuests(activeQuests(), PREFS_ACTIVE);
    LoadQuests(comingQuests(), PREFS_COMING);
}

void QuestStorage::SaveQuests()
{
    QuestManager::Log("Saving quests");
    SaveQuests(activeQuests(), PREFS_ACTIVE);
    SaveQuests(comingQuests(), PREFS_COMING);
}

// Writes both lists in full, whichever quest has changed.
void QuestStorage::TryAutoSave()
{
    if (QuestResources::Settings().autoSaveQuests)
        Save();
}

void QuestStorage::LoadQuests(std::vector<QuestPtr>& list, const std::string& prefKey)
{
    list.clear();
    const int n = engine::Preferences::GetInt(prefKey + "count", 0);
    for (int i = 0; i < n; ++i)
    {
        QuestPtr q = DeserializeQuest(engine::Preferences::GetString(prefKey + engine::ToText(i)));
        // Skipped entries leave no gap, so the list can be shorter than the stored count and later
        // quests move up.
        if (q && PreloadQuest(q))
            list.push_back(std::move(q));
    }
}

void QuestStorage::SaveQuests(const std::vector<QuestPtr>& list, const std::string& prefKey)
{
    // The count is what bounds a later load. After going from three quests to two, the third entry
    // stays stored but is not read.
    engine::Preferences::SetInt(prefKey + "count", static_cast<int>(list.size()));
    // A null quest is written as an empty text to keep the numbering whole; loading drops it.
    for (size_t i = 0; i < list.size(); ++i)
        engine::Preferences::SetString(prefKey + engine::ToText(static_cast<int>(i)),
                                       list[i] ? SerializeQuest(*list[i]) : std::string());
}

// Blueprint "peel" with index 2 and progress 7.5 gives "bid:peel;pid:2;acq:7.5". Nothing is
// escaped, so a ";" inside the id would cut it short on loading.
std::string QuestStorage::SerializeQuest(const Quest& quest)
{
    std::string s;
    s += "bid";
    s += SEP_KVP;
    s += quest.blueprintID;
    s += SEP_PARAMS;
    s += "pid";
    s += SEP_KVP;
    s += engine::ToText(quest.paramIndex);
    s += SEP_PARAMS;
    s += "acq";
    s += SEP_KVP;
    s += engine::ToText(quest.acquired);
    return s;
}

QuestPtr QuestStorage::DeserializeQuest(std::string_view text)
{
    if (text.empty())
        return nullptr;
    // A piece without a ":" is no pair and is skipped; a repeated key keeps its first value.
    std::map<std::string_view, std::string_view> pairs;
    for (std::string_view piece : Split(text, SEP_PARAMS))
    {
        const size_t colon = piece.find(SEP_KVP);
        if (colon == std::string_view::npos)
            continue;
        // Splits at the first colon only. Keys and values are views into text, which is why the id
        // is copied into the quest below.
        pairs.emplace(piece.substr(0, colon), piece.substr(colon + 1));
    }
    const auto bid = pairs.find("bid");
    if (bid == pairs.end() || bid->second.empty())
        return nullptr;
    auto q = std::make_shared<Quest>();
    q->blueprintID = std::string(bid->second);
    // A missing index or progress keeps the quest's initial 0, so only the id is required.
    if (auto pid = pairs.find("pid"); pid != pairs.end())
        q->paramIndex = ParseOrZero<int>(pid->second);
    if (auto acq = pairs.find("acq"); acq != pairs.end())
        q->acquired = ParseOrZero<float>(acq->second);
    return q;
}

bool QuestStorage::PreloadQuest(const QuestPtr& quest)
{
    if (!quest)
        return false;
    // The first live blueprint with the id wins when several share it.
    for (const auto& ref : QuestResources::Settings().blueprints)
        if (QuestBlueprint* b = ref.Get(); b && b->id == quest->blueprintID)
        {
            b->Connect(quest);
            return true;
        }
    QuestManager::LogProblem("Can't find blueprint with id " + quest->blueprintID);
    return false;
}

} // namespace TamselExtra::Quest
