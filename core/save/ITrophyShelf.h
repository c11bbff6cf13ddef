#pragma once

#include <string>

class TrophyViewData;

/// What loading the trophy files asks of the main scene: the level list and the trophy shelf.
class ITrophyShelf
{
  public:
    virtual ~ITrophyShelf() = default;

    /// Number of levels in the level list.
    virtual int LevelCount() const = 0;
    /// The id text (`m_level_id`) of the level at a position of the level list.
    virtual std::string LevelId(int position) const = 0;
    /// The shelf's level name for a position: its entry's level name, or the level's id when the shelf
    /// has fewer entries.
    virtual std::string GetNameById(int position) const = 0;
    /// True when the shelf has a trophy of the record's level into which the record fits.
    virtual bool IsTrophyExist(const TrophyViewData& record) const = 0;
};
