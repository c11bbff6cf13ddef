/*
 * Gives all or nothing, 2 stars or 0, from the first vase found under the area's object on each
 * call.
 */
#include "crafting/testarea/VaseArea.h"

#include "crafting/targets/VaseView.h"
#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"

float VaseArea::TotalStars() const
{
    const VaseView* vase = GetSceneObject()->GetComponentInChildren<VaseView>();
    if (!vase)
    {
        // Limits the error to one line however often the stars are read.
        if (!m_emptyLogged)
            engine::Console::LogError("VaseArea '" + GetSceneObject()->Name() + "' has no vase: 0 stars");
        m_emptyLogged = true;
        return 0.f;
    }
    return vase->Exploded() ? 2.f : 0.f;
}
