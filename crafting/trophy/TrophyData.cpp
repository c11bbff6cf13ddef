/*
 * Hides both trophies of a slot through their scene objects, skipping a reference that is empty,
 * and registers the slot's three fields by name.
 */
#include "crafting/trophy/TrophyData.h"

#include "engine/object/SceneObject.h"

void TrophyData::HideTrophies() const
{
    for (Trophy* trophy : {m_winTrophy.Get(), m_loseTrophy.Get()})
        if (trophy)
            trophy->GetSceneObject()->SetActive(false);
}

void TrophyData::RegisterFields(engine::TypeBuilder<TrophyData>& t)
{
    t.Field("m_levelName", &TrophyData::m_levelName);
    t.Field("m_winTrophy", &TrophyData::m_winTrophy);
    t.Field("m_loseTrophy", &TrophyData::m_loseTrophy);
}
