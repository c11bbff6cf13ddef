/*
 * Scores a group of pins by polling each pin's own standing flag whenever a ratio is asked for.
 * The pin list is gathered once, on first use, but the ratios are worked out afresh on each call.
 */
#include "crafting/targets/ListPinView.h"

#include "crafting/targets/PinLevelTarget.h"
#include "engine/object/SceneObject.h"

const std::vector<engine::Ref<PinLevelTarget>>& ListPinView::PinViews() const
{
    if (!m_pinsFound)
    {
        // The flag, not an empty list, marks the search as done, so a group without pins is
        // searched only once.
        m_pinsFound = true;
        for (PinLevelTarget* pin : GetSceneObject()->GetComponentsInChildren<PinLevelTarget>())
            m_pinViews.emplace_back(pin);
    }
    return m_pinViews;
}

float ListPinView::PercentStandUp() const
{
    const std::vector<engine::Ref<PinLevelTarget>>& pins = PinViews();
    if (pins.empty())
        return 1.f;
    size_t standing = 0;
    // A pin whose reference no longer resolves counts as fallen but stays in the divisor: 10 pins
    // with 7 standing and 1 gone give 0.7.
    for (const engine::Ref<PinLevelTarget>& pin : pins)
        if (const PinLevelTarget* p = pin.Get(); p && p->IsAffected())
            ++standing;
    return static_cast<float>(standing) / static_cast<float>(pins.size());
}

float ListPinView::PercentExploded() const
{
    return 1.f - PercentStandUp();
}

void ListPinView::RegisterFields(engine::TypeBuilder<ListPinView>& t)
{
    t.Property("PercentStandUp", &ListPinView::PercentStandUp);
    t.Property("PercentExploded", &ListPinView::PercentExploded);
}
