/*
 * Turns authored blueprint data into quests and answers questions about them. A quest carries only
 * an index and a pointer back to its blueprint, so its numbers are looked up in the parameter list
 * whenever they are needed. The texts build on that lookup: placeholders become numbered format
 * items, which are then filled with the two values.
 */
#include "toolkit/modules/quest/QuestBlueprint.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Text.h"
#include "toolkit/collections/ArrayExtensions.h"
#include "toolkit/modules/quest/QuestManager.h"

#include <algorithm>
#include <array>

namespace TamselExtra::Quest
{

void QuestParams::RegisterFields(engine::TypeBuilder<QuestParams>& t)
{
    t.Field("requirement", &QuestParams::requirement);
    t.Field("reward", &QuestParams::reward);
}

void QuestEventConfig::RegisterFields(engine::TypeBuilder<QuestEventConfig>& t)
{
    t.Field("evt", &QuestEventConfig::evt);
    t.Field("trackType", &QuestEventConfig::trackType);
}

void QuestBlueprint::RegisterFields(engine::TypeBuilder<QuestBlueprint>& t)
{
    t.Field("id", &QuestBlueprint::id);
    t.Field("title", &QuestBlueprint::title);
    t.Field("description", &QuestBlueprint::description);
    t.Field("paramList", &QuestBlueprint::paramList);
    t.Field("events", &QuestBlueprint::events);
}

QuestPtr QuestBlueprint::Create(int paramIndex)
{
    auto q = std::make_shared<Quest>();
    q->blueprintID = id;
    q->paramIndex = paramIndex;
    q->acquired = 0.f;
    return Connect(std::move(q));
}

QuestPtr QuestBlueprint::Connect(QuestPtr q)
{
    if (q)
        q->connectedBlueprint = this;
    return q;
}

bool QuestBlueprint::CanTrack(QuestTracking::TrackEvent evt) const
{
    return GetEventConfig(evt) != nullptr;
}

const QuestEventConfig* QuestBlueprint::GetEventConfig(QuestTracking::TrackEvent evt) const
{
    auto it =
        std::find_if(events.begin(), events.end(), [evt](const QuestEventConfig& e) { return e.evt == evt; });
    // The pointer leads into the events vector, so it holds only until that vector is changed.
    return it == events.end() ? nullptr : &*it;
}

QuestParams QuestBlueprint::GetQuestParams(const Quest& q) const
{
    if (paramList.empty())
        return QuestParams{};
    // With three sets, an index of 5 takes the last one and -1 the first, so a stored index
    // outlives edits to the list.
    return ArrayExtensions::GetClamped(paramList, q.paramIndex);
}

std::string QuestBlueprint::InterpolateString(std::string_view s, const Quest& q) const
{
    const QuestParams p = GetQuestParams(q);
    std::string numbered(s);
    const std::array<std::pair<std::string_view, std::string_view>, 2> names = {
        {{"<req>", "0"}, {"<rew>", "1"}}};
    // "Peel {<req>} cm" becomes "Peel {0} cm". The search resumes behind the inserted digit, and a
    // placeholder outside braces ends up as a plain digit.
    for (const auto& [pattern, number] : names)
        for (size_t at = numbered.find(pattern); at != std::string::npos;
             at = numbered.find(pattern, at + number.size()))
            numbered.replace(at, pattern.size(), number);
    // The order must match the numbers in names: 0 is the requirement, 1 the reward.
    const std::array<std::string, 2> values = {engine::ToText(p.requirement), engine::ToText(p.reward)};
    bool wellFormed = true;
    std::string out = engine::FormatComposite(
        numbered, values.size(), [&](const engine::FormatItem& item) { return values[item.index]; },
        &wellFormed);
    if (!wellFormed)
    {
        QuestManager::LogProblem("Malformed text in blueprint " + id + ": " + std::string(s));
        return std::string(s);
    }
    return out;
}

} // namespace TamselExtra::Quest
