#pragma once

#include "crafting/testarea/ThrowTestArea.h"

/// Walking faces: the stars are twice the share of the area's faces that the ball burst.
class HitToFaceArea : public ThrowTestArea
{
  public:
    float TotalStars() const override;

  private:
    mutable bool m_emptyLogged = false;
};
