/*
 * Alternates between a cooldown and a show period by summing the seconds passed to Tick.
 */
#include "services/cross_promo/CrossPromoScheduler.h"

#include "engine/platform/Preferences.h"

#include <utility>

namespace Modules::Rooms::Scripts::View
{

CrossPromoScheduler::CrossPromoScheduler(
    std::shared_ptr<const Tobrin::CrossPromo::Configuration::ICrossPromoConfig> config)
    : m_config(std::move(config))
{
}

bool CrossPromoScheduler::LevelReached() const
{
    // A missing preference reads as 0, so a minimum level of 0 is reached without stored progress.
    return m_config && engine::Preferences::GetInt(ProgressKey, 0) >= m_config->MinLevel();
}

void CrossPromoScheduler::Tick(float seconds)
{
    if (m_paused || !m_config || !LevelReached())
        return;
    m_elapsed += seconds;
    const float period = static_cast<float>(m_showing ? m_config->ShowDuration() : m_config->Cooldown());
    if (m_elapsed >= period)
    {
        // The overshoot is dropped: with a cooldown of 30, reaching 31 switches once and restarts
        // from 0, not 1.
        m_elapsed = 0.f;
        m_showing = !m_showing;
    }
}

} // namespace Modules::Rooms::Scripts::View
