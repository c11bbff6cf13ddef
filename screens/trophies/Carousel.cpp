/*
 * Keeps the shelf tabs in step with the trophy room. Enabling shows the tabs, subscribes to their
 * clicks and selects the room's current shelf. A click or a swipe then goes through SelectToggle,
 * which reports the index to PopupTrophies and moves the highlight.
 */
#include "screens/trophies/Carousel.h"

#include "core/locator/Globals.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/PointerEventData.h"

#include <cmath>

namespace
{
TrophiesShelfController* Room()
{
    Globals* globals = Globals::instance.Get();
    return globals ? globals->trophiesShelfController.Get() : nullptr;
}
} // namespace

void Carousel::OnEnable()
{
    const TrophiesShelfController* room = Room();
    const int shelves = room ? room->ShelvesCount() : 1;
    for (size_t i = 0; i < m_toggles.size(); ++i)
    {
        ToggleView* toggle = m_toggles[i].Get();
        if (!toggle)
            continue;
        // With 5 tabs and 3 shelves, tabs 0 to 2 show; with a single shelf, or no room, none do.
        toggle->GetSceneObject()->SetActive(shelves > 1 && static_cast<int>(i) < shelves);
        toggle->UnSelect();
        m_tokens.emplace_back(m_toggles[i], toggle->EventToggleClick.Add([this](ToggleView* clicked)
                                                                         { SelectToggle(clicked); }));
    }
    const int current = room ? room->CurrentShelfIndex() : 0;
    if (current >= 0 && current < static_cast<int>(m_toggles.size()))
        SelectToggle(m_toggles[static_cast<size_t>(current)].Get());
}

void Carousel::OnDisable()
{
    // Each token is stored with its own tab, so removal does not depend on m_toggles being
    // unchanged since OnEnable.
    for (auto& [toggle, token] : m_tokens)
        if (ToggleView* view = toggle.Get())
            view->EventToggleClick.Remove(token);
    m_tokens.clear();
}

int Carousel::IndexOf(const ToggleView* toggle) const
{
    for (size_t i = 0; i < m_toggles.size(); ++i)
        if (m_toggles[i].Get() == toggle)
            return static_cast<int>(i);
    return -1;
}

void Carousel::SelectToggle(ToggleView* toggle)
{
    const int index = IndexOf(toggle);
    // The null test is needed besides the index, since IndexOf(nullptr) can match an empty slot.
    if (!toggle || index < 0)
        return;
    if (PopupTrophies* popup = m_trophiesPopup.Get())
        popup->ChangeShelf(index);
    // Clearing the old tab first keeps the highlight when the same tab is chosen again.
    if (ToggleView* previous = m_selectedToggle.Get())
        previous->UnSelect();
    m_selectedToggle = toggle;
    toggle->Select();
}

void Carousel::OnPointerDown(engine::PointerEventData&)
{
    m_isSwiped = false;
}

void Carousel::OnDrag(engine::PointerEventData& data)
{
    // Measured per drag event, not over the whole gesture: at the default of 10, steps of 4 pixels
    // never count, however far they add up.
    if (m_isSwiped || std::fabs(data.delta.x) < m_swipeDelta)
        return;
    // Set before the range check, so a swipe past the last tab also uses up this press.
    m_isSwiped = true;
    const TrophiesShelfController* room = Room();
    const int current = room ? room->CurrentShelfIndex() : 0;
    // Direction comes from the press point: pressed at 200 and now at 260, with shelf 1 current,
    // the target is 2.
    const int target = data.position.x > data.pressPosition.x ? current + 1 : current - 1;
    if (target < 0 || target >= static_cast<int>(m_toggles.size()))
        return;
    ToggleView* toggle = m_toggles[static_cast<size_t>(target)].Get();
    if (toggle && toggle->GetSceneObject()->ActiveSelf())
        SelectToggle(toggle);
}

void Carousel::RegisterFields(engine::TypeBuilder<Carousel>& t)
{
    t.Field("m_trophiesPopup", &Carousel::m_trophiesPopup);
    t.Field("m_toggles", &Carousel::m_toggles);
    t.Field("m_swipeDelta", &Carousel::m_swipeDelta);
}
