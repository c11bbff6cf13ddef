/*
 * Walks an ordered list of stains each time the pointer is released and clears the tutorial flag
 * once a visited stain shows progress.
 */
#include "crafting/drawing/DrawingLevel.h"

namespace Brenwick::Models::Levels
{

void DrawingLevel::OnInputUp(engine::Vector2 inputPos)
{
    (void)inputPos;
    HandleCleaningResult();
}

void DrawingLevel::HandleCleaningResult()
{
    for (const engine::Ref<Stain>& ref : m_stains)
    {
        Stain* stain = ref.Get();
        if (!stain)
            continue;
        const float progress = stain->Progress();
        if (progress > 0.f)
            m_isTutorialShowed = false;
        // The first stain below the target ends the walk, so the stains after it are not measured
        // until it is done.
        if (progress < m_targetProgress)
            break;
    }
}

void DrawingLevel::RegisterFields(engine::TypeBuilder<DrawingLevel>& t)
{
    t.Field("m_stains", &DrawingLevel::m_stains);
    t.Field("m_targetProgress", &DrawingLevel::m_targetProgress);
    t.Field("m_isTutorialShowed", &DrawingLevel::m_isTutorialShowed);
}

} // namespace Brenwick::Models::Levels
