#pragma once

#include "services/cross_promo/ICrossPromoConfig.h"

#include <memory>

namespace Modules::Rooms::Scripts::View
{

/// A show-duration and cooldown timer for the banner. It starts paused and nothing in the game starts
/// it, so it never shows or hides anything.
class ICrossPromoScheduler
{
  public:
    virtual ~ICrossPromoScheduler() = default;
    virtual void Resume() = 0;
    virtual void Pause() = 0;
    virtual bool IsPaused() const = 0;
    /// Advances the timer by seconds; nothing while paused.
    virtual void Tick(float seconds) = 0;
};

class CrossPromoScheduler : public ICrossPromoScheduler
{
  public:
    /// The preference its level check reads; nothing writes it.
    static constexpr const char* ProgressKey = "PlayerOverallProgress";

    explicit CrossPromoScheduler(
        std::shared_ptr<const Tobrin::CrossPromo::Configuration::ICrossPromoConfig> config);

    void Resume() override { m_paused = false; }
    void Pause() override { m_paused = true; }
    bool IsPaused() const override { return m_paused; }
    void Tick(float seconds) override;
    /// True while the timer is in its show period.
    bool IsShowing() const { return m_showing; }
    /// The stored progress reaches the configuration's minimum level.
    bool LevelReached() const;

  private:
    std::shared_ptr<const Tobrin::CrossPromo::Configuration::ICrossPromoConfig> m_config;
    bool m_paused = true;
    bool m_showing = false;
    float m_elapsed = 0.f;
};

} // namespace Modules::Rooms::Scripts::View
