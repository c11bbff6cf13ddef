#pragma once

#include "services/cross_promo/IGameStatsProvider.h"

namespace CrosspromoBase
{

/// The number of completed levels: the saved level index.
class GameStatsProvider : public Dravenstat::Base::IGameStatsProvider
{
  public:
    int32_t LastCompletedLevel() const override;
};

} // namespace CrosspromoBase
