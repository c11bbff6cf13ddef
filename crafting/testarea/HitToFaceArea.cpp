/*
 * Scores the share of burst faces, which are searched for under the area's object on each call
 * instead of taken from m_levelTargets.
 */
#include "crafting/testarea/HitToFaceArea.h"

#include "crafting/targets/ZoomBieView.h"
#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"

float HitToFaceArea::TotalStars() const
{
    const std::vector<ZoomBieView*> faces = GetSceneObject()->GetComponentsInChildren<ZoomBieView>();
    if (faces.empty())
    {
        if (!m_emptyLogged)
            engine::Console::LogError("HitToFaceArea '" + GetSceneObject()->Name() +
                                      "' has no faces: 0 stars");
        m_emptyLogged = true;
        return 0.f;
    }
    float sum = 0.f;
    for (const ZoomBieView* face : faces)
        if (face->Exploded())
            sum += 2.f;
    // One burst face of four gives 2 / 4 = 0.5 stars.
    return sum / static_cast<float>(faces.size());
}
