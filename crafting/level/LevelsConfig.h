#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

#include <string>
#include <vector>

/// One level of the list. Only its name is read so far; the model templates and the bonus offer come
/// with the level list's own work.
struct Level
{
    /// The level's name: its test area, trophy file and trophy record.
    std::string m_level_id;

    static void RegisterFields(engine::TypeBuilder<Level>& t);
};

/// The level list.
class LevelsConfig : public engine::Asset
{
  public:
    /// The levels in game order (also the order of the trophy slots and files).
    std::vector<Level> m_levels;

    static void RegisterFields(engine::TypeBuilder<LevelsConfig>& t);
};
