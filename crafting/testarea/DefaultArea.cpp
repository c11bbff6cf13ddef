/*
 * Adds up the stars of the affected targets on each call and limits the sum to 0..2.
 */
#include "crafting/testarea/DefaultArea.h"

#include "engine/core/Console.h"

#include <algorithm>

float DefaultArea::TotalStars() const
{
    if (m_levelTargets.empty())
    {
        engine::Console::Log("DefaultArea: no targets, so no stars");
        return 0.f;
    }
    int sum = 0;
    for (const auto& ref : m_levelTargets)
        if (const LevelTarget* target = ref.Get(); target && target->IsAffected())
            sum += target->StarsAmount();
    // Touched targets worth 1 and 2 sum to 3 and give 2.
    return static_cast<float>(std::clamp(sum, 0, 2));
}

void DefaultArea::RegisterFields(engine::TypeBuilder<DefaultArea>& t)
{
    (void)t;
}
