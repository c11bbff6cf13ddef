#pragma once

#include "crafting/testarea/TrophyResultData.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

#include <string>
#include <vector>

/// One trophy slot of the room: the level whose trophy it shows.
struct TrophyData
{
    std::string m_levelName;

    static void RegisterFields(engine::TypeBuilder<TrophyData>& t);
};

/// The shelves of the trophy room. The slots are listed here; the room itself (shelves, camera moves,
/// replays) comes with the trophy room's work, and until then Show and
/// Initialize only tell the log.
class TrophiesShelfController : public engine::Component
{
  public:
    /// Opens the room at the current shelf (force: without waiting for the camera).
    virtual void Show(bool force);
    /// Prepares the room when the main scene starts. The shelves come with the trophy room's work;
    /// until then it only tells the log.
    virtual void Initialize();
    /// Whether some slot still waits for its trophy. The room's locking comes with the trophy room's
    /// work; until then none is locked and the result screens go straight to the next level.
    virtual bool HasLockedTrophies() const { return false; }
    /// Shows the new trophy in the preview camera (the result screen, while trophies are locked).
    virtual void PreviewTrophy();
    /// Flies the new trophy to its shelf, then closes the room and reloads the scene.
    virtual void UnlockTrophy();
    /// Keeps the trophy of a finished test area. The room's storage comes with the trophy room's work;
    /// until then nothing is stored (the call only tells the log).
    virtual void SaveTrophy(const TrophyResultData& data);
    /// Number of trophy slots.
    int TrophyCount() const { return static_cast<int>(m_trophies.size()); }

    static void RegisterFields(engine::TypeBuilder<TrophiesShelfController>& t);

    /// One slot per level.
    std::vector<TrophyData> m_trophies;
};
