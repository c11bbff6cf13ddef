#pragma once

#include <cstdint>

namespace Dravenstat::Base
{

/// The player's progress as the cross-promotion rules read it.
class IGameStatsProvider
{
  public:
    virtual ~IGameStatsProvider() = default;
    virtual int32_t LastCompletedLevel() const = 0;
};

} // namespace Dravenstat::Base
