/*
 * Surrounds a target rectangle with four blocker panels, leaving the target's own area open
 * between them. Reset finds or creates the panels under a root, so it has to run, or the
 * references be filled from content, before Show has anything to place. Show stores the target,
 * activates the root and positions the panels; Hide forgets the target and deactivates the root.
 * With autoUpdate on, OnUpdate repeats the positioning while the root is active, which follows a
 * moving target.
 */
#include "toolkit/components/UIForcer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"

namespace TamselExtra
{
namespace
{
// Anchors at the parent's corners with zero offsets make the rectangle as large as its parent,
// also when the parent is resized.
void Stretch(engine::RectTransform* rt)
{
    rt->SetAnchorMin({0.f, 0.f});
    rt->SetAnchorMax({1.f, 1.f});
    rt->SetOffsetMin({0.f, 0.f});
    rt->SetOffsetMax({0.f, 0.f});
}
} // namespace

void UIForcer::RegisterFields(engine::TypeBuilder<UIForcer>& t)
{
    t.Field("blockerRoot", &UIForcer::blockerRoot);
    t.Field("blockerTop", &UIForcer::blockerTop);
    t.Field("blockerLeft", &UIForcer::blockerLeft);
    t.Field("blockerRight", &UIForcer::blockerRight);
    t.Field("blockerBottom", &UIForcer::blockerBottom);
    t.Field("autoUpdate", &UIForcer::autoUpdate);
    t.Field("currentTarget", &UIForcer::currentTarget);
    t.Method("Hide", &UIForcer::Hide);
    t.Method("Reset", &UIForcer::Reset);
}

engine::RectTransform* UIForcer::GetOrCreateChildRectTrasnform(engine::Transform* root, std::string_view name)
{
    engine::Transform* child = nullptr;
    // The search ends at the first child with this name, so a repeated Reset reuses the existing
    // panels instead of adding duplicates.
    for (size_t i = 0; i < root->ChildCount() && !child; ++i)
        if (engine::Transform* c = root->GetChild(i); c->GetSceneObject()->Name() == name)
            child = c;
    if (!child)
    {
        child = engine::SceneObject::Create(name, root)->GetTransform();
        child->SetLocalPosition({});
        child->SetLocalRotation(engine::Quaternion::Identity());
        child->SetLocalScale(engine::Vector3::One());
    }
    return engine::RectTransform::Ensure(*child->GetSceneObject());
}

void UIForcer::FullAnchor(engine::RectTransform* rect)
{
    (void)rect;
}

void UIForcer::Reset()
{
    engine::RectTransform* root = GetOrCreateChildRectTrasnform(GetTransform(), "blockerRoot");
    Stretch(root);
    blockerRoot = root;
    const auto panel = [root](std::string_view name, engine::Vector2 pivot)
    {
        engine::RectTransform* rt = GetOrCreateChildRectTrasnform(root, name);
        Stretch(rt);
        // Each pivot lies on the panel edge that faces the target, so moving the panel places that
        // edge: the top panel has pivot y = 0, its lower edge, and is moved to the target's upper
        // y.
        rt->SetPivot(pivot);
        return rt;
    };
    blockerTop = panel("top", {0.5f, 0.f});
    blockerLeft = panel("left", {1.f, 0.5f});
    blockerRight = panel("right", {0.f, 0.5f});
    blockerBottom = panel("bottom", {0.5f, 1.f});
}

void UIForcer::Show(engine::RectTransform* target)
{
    currentTarget = target;
    if (engine::RectTransform* root = blockerRoot.Get())
        root->GetSceneObject()->SetActive(true);
    UpdateForcerArea(target);
}

void UIForcer::Hide()
{
    currentTarget = nullptr;
    if (engine::RectTransform* root = blockerRoot.Get())
        root->GetSceneObject()->SetActive(false);
}

bool UIForcer::IsActive() const
{
    const engine::RectTransform* root = blockerRoot.Get();
    return root && root->GetSceneObject()->ActiveSelf();
}

void UIForcer::UpdateForcerArea()
{
    if (engine::RectTransform* target = currentTarget.Get())
        UpdateForcerArea(target);
}

void UIForcer::UpdateForcerArea(engine::RectTransform* rect)
{
    // Without a live target the panels stay where they were last placed.
    if (!engine::IsAlive(rect))
        return;
    const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
    const engine::Transform* self = GetTransform();
    // The panels are moved by local position, so the world corners are first brought into this
    // object's space.
    const engine::Vector3 lowerLeft = self->InverseTransformPoint(corners[0]);
    const engine::Vector3 upperRight = self->InverseTransformPoint(corners[2]);
    const auto moveY = [](engine::RectTransform* panel, float y)
    {
        if (!panel)
            return;
        // The whole position is read back so that the other two coordinates survive the write.
        engine::Vector3 p = panel->LocalPosition();
        p.y = y;
        panel->SetLocalPosition(p);
    };
    const auto moveX = [](engine::RectTransform* panel, float x)
    {
        if (!panel)
            return;
        engine::Vector3 p = panel->LocalPosition();
        p.x = x;
        panel->SetLocalPosition(p);
    };
    // Two opposite corners are enough for four sides: a target from (-50, -20) to (50, 20) puts
    // the top panel at y = 20, the bottom at y = -20, the left at x = -50 and the right at x = 50.
    moveY(blockerTop.Get(), upperRight.y);
    moveY(blockerBottom.Get(), lowerLeft.y);
    moveX(blockerLeft.Get(), lowerLeft.x);
    moveX(blockerRight.Get(), upperRight.x);
}

void UIForcer::OnUpdate()
{
    if (autoUpdate && IsActive())
        UpdateForcerArea();
}

} // namespace TamselExtra
