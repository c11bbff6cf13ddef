#pragma once

namespace TamselExtra::Quest
{

/// What happened in the game, and how it changes a quest's progress.
class QuestTracking
{
  public:
    enum class TrackEvent
    {
        PeelCM = 0,
        PeelBreakNonPerfect = 1,
        LevelComplete = 2,
        LevelPerfect = 3,
        LevelNonPerfect = 4
    };

    enum class TrackType
    {
        Increment = 0,
        Override = 1,
        Reset = 2,
        OverrideBigger = 3,
        OverrideSmaller = 4
    };

    /// For callers; the module itself returns none.
    enum class TrackResult
    {
        None = 0,
        Completed = 1,
        Failed = 2,
        Partial = 3
    };

    QuestTracking() = delete;
};

} // namespace TamselExtra::Quest
