/*
 * Sizes and places a UI subtree in one go. Each axis takes two walks: Inputs goes from the leaves
 * up so layout elements can measure themselves, then Controllers goes from the root down so
 * controllers can set sizes and positions. The horizontal axis is finished before the vertical one
 * starts, so heights may depend on final widths. Roots can be rebuilt at once or queued in a
 * shared list until RebuildMarked drains it, while a separate counter records that layout became
 * dirty. The size queries read the same layout elements through Property.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "ChildRects.h"

#include "engine/object/CastCache.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace engine
{
namespace
{

uint64_t& Version()
{
    static uint64_t version = 0;
    return version;
}

std::vector<Ref<RectTransform>>& Marked()
{
    static std::vector<Ref<RectTransform>> marked;
    return marked;
}

template <typename I, typename Fn> void ForEachEnabled(const SceneObject& o, Fn&& fn)
{
    for (const auto& c : o.Components())
        if (auto* i = CachedCast<I*>(c.get()); i && c->Enabled())
            fn(*i, *c);
}

// Children come before the object's own elements, so a parent that sums up its children reads
// values already computed for this axis. An inactive object ends the walk for its whole subtree.
void Inputs(RectTransform& rt, int axis)
{
    SceneObject& o = *rt.GetSceneObject();
    if (!o.ActiveInHierarchy())
        return;
    ForEachChildRect(o, [axis](RectTransform& child) { Inputs(child, axis); });
    ForEachEnabled<ILayoutElement>(o,
                                   [axis](ILayoutElement& e, Component&)
                                   {
                                       if (axis == 0)
                                           e.CalculateLayoutInputHorizontal();
                                       else
                                           e.CalculateLayoutInputVertical();
                                   });
}

// Runs in the opposite order to Inputs: the object's own controllers act before the children are
// visited, so a child's controllers already see the size its parent gave it.
void Controllers(RectTransform& rt, int axis)
{
    SceneObject& o = *rt.GetSceneObject();
    if (!o.ActiveInHierarchy())
        return;
    // Own-size controllers (fitters) before the groups that place children.
    for (const bool groups : {false, true})
        ForEachEnabled<ILayoutController>(o,
                                          [&](ILayoutController& c, Component& comp)
                                          {
                                              // A controller that is also a layout element counts
                                              // as a group and waits for the second round; one
                                              // that is not runs in the first.
                                              if ((CachedCast<ILayoutElement*>(&comp) != nullptr) != groups)
                                                  return;
                                              if (axis == 0)
                                                  c.SetLayoutHorizontal();
                                              else
                                                  c.SetLayoutVertical();
                                          });
    ForEachChildRect(o, [axis](RectTransform& child) { Controllers(child, axis); });
}

// The highest priority wins, and equal priorities give the larger value. With 80 at priority 0 and
// 50 at priority 1 the result is 50; with both at priority 1 it is 80.
float Property(const RectTransform& rect, float (ILayoutElement::*getter)() const, float fallback)
{
    float best = fallback;
    int bestPriority = std::numeric_limits<int>::min();
    ForEachEnabled<ILayoutElement>(*rect.GetSceneObject(),
                                   [&](ILayoutElement& e, Component&)
                                   {
                                       const float v = (e.*getter)();
                                       // A negative value means the element has no opinion, so it
                                       // must not take part in the priority contest either.
                                       if (v < 0.f)
                                           return;
                                       const int p = e.LayoutPriority();
                                       if (p > bestPriority)
                                       {
                                           bestPriority = p;
                                           best = v;
                                       }
                                       else if (p == bestPriority)
                                       {
                                           best = std::max(best, v);
                                       }
                                   });
    return best;
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root)
{
    if (!root || !engine::IsAlive(root))
        return;
    Inputs(*root, 0);
    Controllers(*root, 0);
    Inputs(*root, 1);
    Controllers(*root, 1);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* root)
{
    if (root)
        Marked().push_back(root);
}

void LayoutRebuilder::RebuildMarked()
{
    // The list is taken out first, because a layout callback may mark more roots while the loop
    // runs. Those land in the emptied list and wait for the next call.
    std::vector<Ref<RectTransform>> marked = std::move(Marked());
    Marked().clear();
    for (const Ref<RectTransform>& r : marked)
        ForceRebuildLayoutImmediate(r.Get());
}

// Only moves the counter on; it neither queues a root nor rebuilds anything.
void LayoutRebuilder::MarkLayoutDirty()
{
    ++Version();
}

uint64_t LayoutRebuilder::LayoutVersion()
{
    return Version();
}

float LayoutRebuilder::GetMinSize(const RectTransform& rect, int axis)
{
    return Property(rect, axis == 0 ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight, 0.f);
}

float LayoutRebuilder::GetPreferredSize(const RectTransform& rect, int axis)
{
    const float preferred =
        Property(rect, axis == 0 ? &ILayoutElement::PreferredWidth : &ILayoutElement::PreferredHeight, 0.f);
    // The preferred size never falls below the minimum: a minimum of 100 and a preferred 60 give
    // 100.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutRebuilder::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return Property(rect, axis == 0 ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight, 0.f);
}

} // namespace engine
