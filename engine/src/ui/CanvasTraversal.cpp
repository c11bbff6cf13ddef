/*
 * Walks a canvas tree depth first and lists its enabled graphics, each with the clip, alpha and
 * raycast flag gathered on the way down. An object's groups are applied before its own graphics
 * are recorded, and its scroll clip only after them. The state is passed by value, so what one
 * branch adds does not leak into its siblings.
 */
#include "CanvasTraversal.h"

#include "engine/object/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine
{
namespace
{

struct Inherited
{
    std::optional<Rect> clip;
    float alpha = 1.f;
    bool blocks = true;
};

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b)
{
    if (!a)
        return b;
    // The upper edges are held at or above the lower ones, so rects that do not overlap give an
    // empty clip, not a negative size. Spans 0 to 10 and 20 to 30 give 20 to 20.
    return Rect::MinMaxRect(std::max(a->XMin(), b.XMin()), std::max(a->YMin(), b.YMin()),
                            std::max(std::max(a->XMin(), b.XMin()), std::min(a->XMax(), b.XMax())),
                            std::max(std::max(a->YMin(), b.YMin()), std::min(a->YMax(), b.YMax())));
}

void Walk(const Canvas& canvas, SceneObject& object, Inherited state, std::vector<CanvasTraversal::Item>& out)
{
    // An inactive object ends the walk here, children included.
    if (!object.ActiveInHierarchy())
        return;
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>())
    {
        if (!g->Enabled())
            continue;
        if (g->IgnoreParentGroups())
        {
            // Drops what came from above before this group's own values are applied.
            state.alpha = 1.f;
            state.blocks = true;
        }
        state.alpha *= g->Alpha();
        state.blocks = state.blocks && g->BlocksRaycasts();
    }
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->Enabled())
            out.push_back({g, state.clip, state.alpha, state.blocks});
    // A scroll view clips what lies inside its window, not its own background.
    if (const ScrollRect* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->Enabled())
        if (const RectTransform* view = scroll->Viewport())
        {
            // The screen-space box around the corners starts inside out, so the first corner sets
            // both ends. A rotated viewport is clipped by its upright bounding box.
            Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
            for (const Vector3& c : view->GetWorldCorners())
            {
                const Vector2 s = canvas.WorldToScreen(c);
                mn = Vector2::Min(mn, s);
                mx = Vector2::Max(mx, s);
            }
            Inherited inner = state;
            inner.clip = Intersect(state.clip, Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y));
            for (size_t i = 0; i < object.ChildCount(); ++i)
                Walk(canvas, *object.Child(i), inner, out);
            // The children have been visited with the clip; going on would list them a second time
            // without it.
            return;
        }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Walk(canvas, *object.Child(i), state, out);
}

} // namespace

std::vector<CanvasTraversal::Item> CanvasTraversal::Collect(Canvas& root)
{
    std::vector<Item> out;
    Walk(root, *root.GetSceneObject(), {}, out);
    return out;
}

} // namespace engine
