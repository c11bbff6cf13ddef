/*
 * Switches a trophy between its base and bonus views for a stored record, checks whether the
 * record fits the chosen view's mesh, and passes taps on to EventClicked while IsActive is set.
 */
#include "crafting/trophy/Trophy.h"

#include "core/save/TrophyViewData.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

void Trophy::OnCreate()
{
    // Taken once at creation, so later moves of the trophy leave DefaultPos unchanged.
    m_defaultLocalPos = GetTransform()->LocalPosition();
}

void Trophy::Display(const TrophyViewData& record)
{
    if (TrophyView* base = m_baseTrophy.Get())
        base->GetSceneObject()->SetActive(!record.isBonusLevel);
    if (TrophyView* bonus = m_bonusTrophy.Get())
        bonus->GetSceneObject()->SetActive(record.isBonusLevel);
    if (TrophyView* view = GetTrophy(record.isBonusLevel))
        view->SetShapeByData(record);
}

bool Trophy::IsTrophyBroken(const TrophyViewData& record) const
{
    if (record.uvs.empty())
        return false;
    // A bonus record on a trophy without a bonus model has nothing to be shown on.
    const TrophyView* view = GetTrophy(record.isBonusLevel);
    // Counts must match exactly: 500 paint entries against 480 vertices give true. A missing view
    // also gives true.
    return !view || view->VertexCount() != static_cast<int>(record.uvs.size());
}

void Trophy::OnPointerClick(engine::PointerEventData&)
{
    if (IsActive && EventClicked.HasHandlers())
        EventClicked.Raise(this);
}

void Trophy::RegisterFields(engine::TypeBuilder<Trophy>& t)
{
    t.Field("m_baseTrophy", &Trophy::m_baseTrophy);
    t.Field("m_bonusTrophy", &Trophy::m_bonusTrophy);
    t.Field("IsActive", &Trophy::IsActive);
    t.Field("TrophyId", &Trophy::TrophyId);
}
