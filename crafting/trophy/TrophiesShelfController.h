#pragma once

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
    /// Number of trophy slots.
    int TrophyCount() const { return static_cast<int>(m_trophies.size()); }

    static void RegisterFields(engine::TypeBuilder<TrophiesShelfController>& t);

    /// One slot per level.
    std::vector<TrophyData> m_trophies;
};
