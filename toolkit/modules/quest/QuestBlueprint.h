#pragma once

#include "engine/content/Asset.h"
#include "toolkit/modules/quest/Quest.h"
#include "toolkit/modules/quest/QuestTracking.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra::Quest
{

/// A requirement and its reward.
struct QuestParams
{
    float requirement = 0.f;
    float reward = 0.f;

    static void RegisterFields(engine::TypeBuilder<QuestParams>& t);
};

/// An event a blueprint follows, and how it moves the progress.
struct QuestEventConfig
{
    QuestTracking::TrackEvent evt = QuestTracking::TrackEvent::PeelCM;
    QuestTracking::TrackType trackType = QuestTracking::TrackType::Increment;

    static void RegisterFields(engine::TypeBuilder<QuestEventConfig>& t);
};

/// A designer-authored kind of quest with parameter sets to pick from. The id is what is stored
/// (it must not hold ";" or ":"); titles and descriptions name the values as "<req>" and "<rew>"
/// inside a format item ("Peel {<req>} cm").
class QuestBlueprint : public engine::Asset
{
  public:
    std::string id;
    std::string title;
    std::string description;
    std::vector<QuestParams> paramList;
    std::vector<QuestEventConfig> events;

    /// A new quest of this blueprint with the index and no progress.
    QuestPtr Create(int paramIndex);
    /// Connects this blueprint to q; returns q.
    QuestPtr Connect(QuestPtr q);
    bool CanTrack(QuestTracking::TrackEvent evt) const;
    /// The first entry for evt, or null.
    const QuestEventConfig* GetEventConfig(QuestTracking::TrackEvent evt) const;
    /// The parameter set at q's index clamped into the list; all zero for an empty list.
    QuestParams GetQuestParams(const Quest& q) const;
    /// s with "<req>" and "<rew>" numbered 0 and 1, then formatted with the requirement and the reward
    /// texts. A malformed format (a stray brace) comes back raw, with a logged problem.
    std::string InterpolateString(std::string_view s, const Quest& q) const;

    static void RegisterFields(engine::TypeBuilder<QuestBlueprint>& t);
};

} // namespace TamselExtra::Quest
