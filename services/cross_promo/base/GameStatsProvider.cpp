/*
 * Reports the saved level index as progress, or 0 when GameData hands out none.
 */
#include "services/cross_promo/base/GameStatsProvider.h"

#include "core/state/GameData.h"

namespace CrosspromoBase
{

int32_t GameStatsProvider::LastCompletedLevel() const
{
    const auto level = GameData::LeveIndex();
    return level ? level->Value() : 0;
}

} // namespace CrosspromoBase
