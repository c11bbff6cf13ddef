/*
 * Builds a row of stars and lights it up to a count. SetMaxStar fills listStar, and SetStarOn
 * works on that list, so SetMaxStar has to run first for any star to change.
 */
#include "screens/hud/StarsView.h"

#include "engine/content/Templates.h"
#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

void StarsView::SetMaxStar(int count)
{
    if (listStar.empty())
        for (AStarView* star : GetSceneObject()->GetComponentsInChildren<AStarView>(true))
            listStar.emplace_back(star);
    AStarView* templ = aStarView.Get();
    // The template is needed just for growing; a row that is already long enough works without
    // one.
    if (static_cast<int>(listStar.size()) < count && !templ)
    {
        engine::Console::LogError("StarsView: no template star to add stars from");
        return;
    }
    while (static_cast<int>(listStar.size()) < count)
    {
        engine::SceneObject* copy =
            engine::Templates::Instantiate(*templ->GetSceneObject(), templ->GetTransform()->Parent());
        listStar.emplace_back(copy ? copy->GetComponent<AStarView>() : nullptr);
        if (!copy)
            return;
    }
}

void StarsView::SetStarOn(int count)
{
    for (size_t i = 0; i < listStar.size(); ++i)
    {
        AStarView* star = listStar[i].Get();
        // An empty entry is passed over but keeps its index, so the stars after it are lit as
        // before.
        if (!star)
            continue;
        const int index = static_cast<int>(i);
        star->SetOn(index < count);
        // A count of 3 lights indices 0 to 2 and pulses index 2; a count of 0, or one beyond the
        // row, pulses nothing.
        if (index + 1 == count)
            star->AnimateZoom();
    }
    CurrentStarOn = count;
}

void StarsView::RegisterFields(engine::TypeBuilder<StarsView>& t)
{
    t.Field("aStarView", &StarsView::aStarView);
    t.Field("CurrentStarOn", &StarsView::CurrentStarOn);
}
