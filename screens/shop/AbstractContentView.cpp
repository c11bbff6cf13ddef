/*
 * Spaces the roulette steps by a cubic curve: index 5 waits 0.1 + 0.4 * 0.125 = 0.15 seconds.
 */
#include "screens/shop/AbstractContentView.h"

namespace shopview
{
float RouletteWait(int index)
{
    const float t = static_cast<float>(index) / static_cast<float>(RouletteHighlights);
    return 0.1f + (0.5f - 0.1f) * t * t * t;
}
} // namespace shopview
