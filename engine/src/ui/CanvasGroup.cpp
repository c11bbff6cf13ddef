/*
 * Works out the opacity and input flags that enabled groups on an object and its ancestors give
 * it. Combine climbs from the object itself, multiplying alphas, so 0.5 under 0.5 gives 0.25,
 * while one false flag is enough to turn that flag off.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"

namespace engine
{

void CanvasGroup::RegisterFields(TypeBuilder<CanvasGroup>& t)
{
    t.Field("m_alpha", &CanvasGroup::m_alpha);
    t.Field("m_interactable", &CanvasGroup::m_interactable);
    t.Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
    t.Field("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

CanvasGroup::Combined CanvasGroup::Combine(const SceneObject* object)
{
    Combined c;
    for (const SceneObject* o = object; o; o = o->Parent())
    {
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
        {
            if (!g->Enabled())
                continue;
            c.alpha *= g->m_alpha;
            c.interactable = c.interactable && g->m_interactable;
            c.blocksRaycasts = c.blocksRaycasts && g->m_blocksRaycasts;
            // The group that ignores its parents still counts, as do the others on its object;
            // only objects further up are left out.
            stop = stop || g->m_ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return c;
}

} // namespace engine
