#pragma once

#include "crafting/trophy/TrophyView.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandlers.h"

class TrophyViewData;

/// One tappable trophy of the room (a cup or a pedestal with the level's ball on it). Taps come
/// through the room camera's raycaster onto the trophy's collider.
class Trophy : public engine::Component, public engine::IPointerClickHandler
{
  public:
    /// Raised with the trophy when it is tapped while active.
    engine::MulticastEvent<Trophy*> EventClicked;

    const engine::Vector3& DefaultPos() const { return m_defaultLocalPos; }
    TrophyView* BaseTrophyView() const { return m_baseTrophy.Get(); }
    /// The bonus view for a bonus level (may be null), else the base view.
    TrophyView* GetTrophy(bool isBonusLevel) const
    {
        return isBonusLevel ? m_bonusTrophy.Get() : m_baseTrophy.Get();
    }

    bool IsActive = false;
    /// The slot's place in the level-ordered list (the level index).
    int TrophyId = 0;

    /// Shows the record on the base or the bonus view and hides the other.
    void Display(const TrophyViewData& record);
    /// True when the record's paint list belongs to another model than the view it would show.
    bool IsTrophyBroken(const TrophyViewData& record) const;

    void OnPointerClick(engine::PointerEventData& data) override;

    static void RegisterFields(engine::TypeBuilder<Trophy>& t);

    engine::Ref<TrophyView> m_baseTrophy;
    engine::Ref<TrophyView> m_bonusTrophy;
    engine::Vector3 m_defaultLocalPos;

  protected:
    void OnCreate() override;
};
