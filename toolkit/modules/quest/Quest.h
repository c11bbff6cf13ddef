#pragma once

#include "engine/object/Ref.h"

#include <memory>
#include <string>

namespace TamselExtra::Quest
{

class QuestBlueprint;
struct QuestParams;

/// One active (or coming) quest: a blueprint, its parameter set and the progress so far.
class Quest
{
  public:
    std::string blueprintID;
    int paramIndex = 0;
    /// Progress so far.
    float acquired = 0.f;
    /// Resolved after loading; not stored.
    engine::Ref<QuestBlueprint> connectedBlueprint;

    /// The blueprint's texts filled in for this quest (empty without a blueprint).
    std::string Title() const;
    std::string Description() const;
    /// The blueprint's parameter set for this quest (all zero without a blueprint).
    QuestParams Params() const;
    float Requirement() const;
    float Reward() const;
};

using QuestPtr = std::shared_ptr<Quest>;

} // namespace TamselExtra::Quest
