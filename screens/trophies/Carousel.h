#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "screens/trophies/PopupTrophies.h"
#include "screens/trophies/ToggleView.h"

#include <vector>

/// The shelf tabs of the trophy overlay: a tab per shelf, and a swipe moves one shelf per press.
class Carousel : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler
{
  public:
    /// Selects the tab (its position is the shelf index) and tells the overlay.
    void SelectToggle(ToggleView* toggle);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

    static void RegisterFields(engine::TypeBuilder<Carousel>& t);

    engine::Ref<PopupTrophies> m_trophiesPopup;
    std::vector<engine::Ref<ToggleView>> m_toggles;
    /// Screen pixels one drag event must move sideways to count as a swipe.
    float m_swipeDelta = 10.f;
    engine::Ref<ToggleView> m_selectedToggle;
    bool m_isSwiped = false;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int IndexOf(const ToggleView* toggle) const;
    std::vector<std::pair<engine::Ref<ToggleView>, uint64_t>> m_tokens;
};
