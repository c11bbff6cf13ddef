/*
 * Derives a quest's texts and numbers from its connected blueprint on each call, so the quest
 * itself keeps no copy that could go stale.
 */
#include "toolkit/modules/quest/Quest.h"

#include "toolkit/modules/quest/QuestBlueprint.h"

namespace TamselExtra::Quest
{

std::string Quest::Title() const
{
    const QuestBlueprint* b = connectedBlueprint.Get();
    return b ? b->InterpolateString(b->title, *this) : std::string();
}

std::string Quest::Description() const
{
    const QuestBlueprint* b = connectedBlueprint.Get();
    return b ? b->InterpolateString(b->description, *this) : std::string();
}

QuestParams Quest::Params() const
{
    const QuestBlueprint* b = connectedBlueprint.Get();
    return b ? b->GetQuestParams(*this) : QuestParams{};
}

// Gives 0 without a blueprint, which a progress of 0 already meets.
float Quest::Requirement() const
{
    return Params().requirement;
}

float Quest::Reward() const
{
    return Params().reward;
}

} // namespace TamselExtra::Quest
