#pragma once

#include "crafting/trophy/Trophy.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"

#include <string>

/// One trophy slot of the room: the level it belongs to and its two trophies.
struct TrophyData
{
    /// The level id (`Level::m_level_id`).
    std::string m_levelName;
    /// Shown when the stored record says the level was won.
    engine::Ref<Trophy> m_winTrophy;
    /// Shown otherwise.
    engine::Ref<Trophy> m_loseTrophy;

    const std::string& LevelName() const { return m_levelName; }
    Trophy* GetTrophy(bool isTrophySuccess) const
    {
        return isTrophySuccess ? m_winTrophy.Get() : m_loseTrophy.Get();
    }
    /// Deactivates both trophies.
    void HideTrophies() const;

    static void RegisterFields(engine::TypeBuilder<TrophyData>& t);
};
