#pragma once

#include "crafting/testarea/ThrowTestArea.h"

/// A bowling lane: the stars are twice the share of targets no longer affected, which for pins is the
/// share of pins down, so a strike gives 2 and six pins of ten give 1.2.
class BowlingArea : public ThrowTestArea
{
  public:
    float TotalStars() const override;
    /// The ball view's position raised so the ball sits on the lane: by the height of the ball view's
    /// own mesh over 1.8.
    engine::Vector3 DefaultPosition() const override;

  private:
    mutable bool m_emptyLogged = false;
};
