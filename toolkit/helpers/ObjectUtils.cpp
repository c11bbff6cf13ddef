/*
 * Measures combined world boxes of components, arranges objects in rows by those boxes, and holds
 * the non-template halves of the scene lookups and the rigid body copy. The header's GetBounds
 * template gathers components as base pointers and hands them to UnionOf, which picks a box for
 * each and merges them through Union. DistributeObjects relies on that same path through
 * GetRendererBounds for widths, heights and the final centring. No state is kept between calls.
 */
#include "toolkit/helpers/ObjectUtils.h"

#include "engine/content/Templates.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderer.h"
#include "toolkit/geometry/Math3DUtils.h"

#include <algorithm>
#include <cmath>

namespace TamselExtra
{

// With no active scene the list is empty, so the header's lookups loop over nothing and need no
// null check.
std::vector<engine::SceneObject*> ObjectUtils::ActiveSceneRoots()
{
    const engine::Scene* scene = engine::SceneManager::ActiveScene();
    return scene ? scene->GetRootObjects() : std::vector<engine::SceneObject*>();
}

engine::SceneObject* ObjectUtils::Instantiate(const engine::SceneObject& original, engine::Transform* parent,
                                              bool worldPositionStays)
{
    (void)worldPositionStays;
    return engine::Templates::Instantiate(original, parent);
}

engine::Bounds ObjectUtils::Union(const std::vector<engine::Bounds>& boxes)
{
    return Math3DUtils::UnionBounds(boxes);
}

engine::Bounds ObjectUtils::UnionOf(const std::vector<engine::Component*>& found, bool includeInactive,
                                    const BoundsGetter& getBounds)
{
    std::vector<engine::Bounds> boxes;
    for (engine::Component* c : found)
    {
        if (!engine::IsAlive(c))
            continue;
        // Without inactive ones, a disabled collider, 2D collider, renderer or script counts as absent;
        // every component kind here has the one enabled flag.
        if (!includeInactive && !c->Enabled())
            continue;
        // A caller's getter wins over the built-in measurements. A component that fits none of the
        // three casts still adds a default box instead of being skipped, so other kinds need a
        // getter.
        if (getBounds)
            boxes.push_back(getBounds(c));
        else if (const auto* collider = dynamic_cast<const engine::Collider*>(c))
            boxes.push_back(collider->WorldBounds());
        else if (const auto* collider2 = dynamic_cast<const engine::Collider2D*>(c))
            boxes.push_back(collider2->WorldBounds());
        else if (const auto* renderer = dynamic_cast<const engine::Renderer*>(c))
            boxes.push_back(renderer->WorldBounds());
        else
            boxes.push_back(engine::Bounds());
    }
    return Union(boxes);
}

engine::Bounds ObjectUtils::GetRendererBounds(engine::SceneObject* go, bool includeInactive)
{
    return GetBounds<engine::Renderer>(go, includeInactive);
}

engine::Bounds ObjectUtils::GetColliderBounds(engine::SceneObject* go, bool includeInactive)
{
    return GetBounds<engine::Collider>(go, includeInactive);
}

engine::Bounds ObjectUtils::GetCollider2DBounds(engine::SceneObject* go, bool includeInactive)
{
    return GetBounds<engine::Collider2D>(go, includeInactive);
}

void ObjectUtils::DistributeObjects(const std::vector<engine::Component*>& list, engine::Transform* parent,
                                    engine::Vector2 spacing, float minRowX)
{
    std::vector<engine::Component*> items;
    for (engine::Component* c : list)
        if (engine::IsAlive(c))
            items.push_back(c);
    // Inactive and disabled renderers count too, so hidden items keep their place in the rows.
    const auto width = [&](engine::Component* c)
    { return GetRendererBounds(c->GetSceneObject(), true).Size().x + spacing.x; };
    float sum = 0.f;
    for (engine::Component* c : items)
        sum += width(c);
    // The row limit is the square root of the summed widths unless minRowX is larger. Four items
    // of width 1 without spacing give a limit of 2, hence two rows of two.
    const float limit = std::max(minRowX, std::sqrt(sum));

    float rowX = 0.f, rowY = 0.f, rowHeight = 0.f;
    for (size_t i = 0; i < items.size(); ++i)
    {
        engine::Component* c = items[i];
        const engine::Bounds b = GetRendererBounds(c->GetSceneObject(), true);
        const float w = b.Size().x + spacing.x;
        // The first item also "starts a new row", so the rows begin one spacing.y above 0.
        if (rowX + w > limit || i == 0)
        {
            // The finished row's tallest item sets the step. With spacing.y 0.5 and a first row 2
            // high, the rows start at 0.5 and 3.
            rowY += rowHeight + spacing.y;
            rowX = 0.f;
            rowHeight = 0.f;
        }
        engine::Transform* t = c->GetTransform();
        // Moves by the offset of the box's minimum corner, so the pivot may lie anywhere in the
        // item. A corner at (2, 1, 0) bound for (5, 0, 0) shifts the item by (3, -1, 0).
        t->SetPosition(t->Position() + (engine::Vector3(rowX, rowY, 0.f) - b.Min()));
        rowHeight = std::max(rowHeight, b.Size().y);
        rowX += w;
    }
    if (!engine::IsAlive(parent))
        return;
    const engine::Bounds whole = GetRendererBounds(parent->GetSceneObject(), true);
    // Taken once, after all rows are placed and before the next moves, so each item gets the same
    // shift. The box covers the renderers under parent, not the list itself.
    const engine::Vector3 shift = parent->Position() - whole.center;
    for (engine::Component* c : items)
        c->GetTransform()->SetPosition(c->GetTransform()->Position() + shift);
}

void ObjectUtils::CopyRigidbody(const engine::Rigidbody* from, engine::Rigidbody* to)
{
    if (!engine::IsAlive(from) || !engine::IsAlive(to))
        return;
    // Only these settings are written; the pose and velocities of the target are not set here.
    to->SetMass(from->Mass());
    to->SetDrag(from->Drag());
    to->SetAngularDrag(from->AngularDrag());
    to->SetConstraints(from->Constraints());
    to->SetFreezeRotation(from->FreezeRotation());
    to->SetUseGravity(from->UseGravity());
    to->SetIsKinematic(from->IsKinematic());
    to->SetDetectionMode(from->DetectionMode());
}

} // namespace TamselExtra
