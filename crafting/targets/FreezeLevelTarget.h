#pragma once

#include "crafting/testarea/LevelTarget.h"

/// A net that catches the ball: after the base report the ball hangs in it, still, where it touched.
class FreezeLevelTarget : public LevelTarget
{
  public:
    void OnBallInteracted(BallView* ball) override;
};
