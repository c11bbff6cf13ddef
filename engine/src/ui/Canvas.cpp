/*
 * Places root canvases in the world, converts points between screen and world, and lists the roots
 * in draw order. UpdateRoot settles the scale factor first, then derives the rect's size, position
 * and scale from it and the screen size. Without an event camera one world unit is one pixel; with
 * one, the canvas lies on a plane in front of that camera. Point conversion asks the root canvas
 * for its camera, so nested canvases follow their root.
 */
#include "engine/ui/Canvas.h"

#include "LayoutField.h"
#include "object/HierarchyVersion.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void Canvas::RegisterFields(TypeBuilder<Canvas>& t)
{
    t.Field("m_renderMode", &Canvas::m_renderMode);
    t.Field("m_sortingOrder", &Canvas::m_sortingOrder);
    t.Field("m_worldCamera", &Canvas::m_worldCamera);
    t.Field("m_planeDistance", &Canvas::m_planeDistance);
}

void Canvas::OnCreate()
{
    RectTransform::Ensure(*GetSceneObject());
}

void Canvas::SetRenderMode(RenderMode mode)
{
    SetLayoutField(m_renderMode, mode);
}

void Canvas::SetSortingOrder(int order)
{
    SetLayoutField(m_sortingOrder, order);
}

void Canvas::SetWorldCamera(Camera* camera)
{
    if (m_worldCamera.Get() == camera)
        return;
    m_worldCamera = camera;
    // The sorted root list depends on the camera, and this marks the change that its cache looks
    // for.
    LayoutRebuilder::MarkLayoutDirty();
}

void Canvas::SetPlaneDistance(float d)
{
    SetLayoutField(m_planeDistance, d);
}

void Canvas::SetScaleFactor(float f)
{
    // UpdateRoot divides by this factor, so 0 or less is stored as 1.
    SetLayoutField(m_scaleFactor, f > 0.f ? f : 1.f);
}

bool Canvas::IsRootCanvas() const
{
    const SceneObject* parent = GetSceneObject()->Parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::RootCanvas() const
{
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes on to the top of the tree, so the last canvas found, the outermost, wins.
    for (const SceneObject* o = GetSceneObject()->Parent(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>())
            root = c;
    return root;
}

Camera* Canvas::EventCamera() const
{
    // A camera-mode canvas with no camera set also gets null, and is then handled like one without
    // a camera.
    return m_renderMode == RenderMode::ScreenSpaceCamera ? m_worldCamera.Get() : nullptr;
}

RectTransform* Canvas::GetRectTransform() const
{
    return RectTransform::Ensure(*GetSceneObject());
}

void Canvas::UpdateRoot()
{
    // This has to run before the size is worked out below, which uses the new factor.
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        SetScaleFactor(scaler->ComputeScaleFactor(
            {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}));
    RectTransform* rt = GetRectTransform();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    rt->Write(rt->m_anchorMin, Vector2::Zero());
    rt->Write(rt->m_anchorMax, Vector2::Zero());
    rt->Write(rt->m_pivot, Vector2(0.5f, 0.5f));
    // Both anchors are at zero, so the size delta is the size itself. A 1920 by 1080 screen at
    // factor 2 gives 960 by 540 units, which the scale brings back to full pixels.
    rt->Write(rt->m_sizeDelta, Vector2(w / m_scaleFactor, h / m_scaleFactor));
    const Camera* camera = EventCamera();
    if (!camera)
    {
        // Only real moves are written: each write makes the whole tree's world matrices stale.
        const Vector3 position{w * 0.5f, h * 0.5f, 0.f};
        const Vector3 scale{m_scaleFactor, m_scaleFactor, m_scaleFactor};
        // Under a parent the local values do not tell the world position, so the write cannot be
        // skipped.
        if (rt->Parent() || !SameBits(rt->LocalPosition(), position) ||
            !SameBits(rt->m_anchoredPosition, Vector2(position.x, position.y)))
            rt->SetPosition(position);
        if (rt->Parent() || !SameBits(rt->LocalRotation(), Quaternion::Identity()))
            rt->SetRotation(Quaternion::Identity());
        if (!SameBits(rt->LocalScale(), scale))
            rt->SetLocalScale(scale);
    }
    else
    {
        // Axes taken from the camera itself, so one canvas unit covers ScaleFactor pixels on its plane.
        const Vector3 c = camera->ScreenToWorldPoint({w * 0.5f, h * 0.5f, m_planeDistance});
        // Stepping one pixel sideways and measuring the move in world space gives the world size
        // of a pixel at this plane distance.
        const Vector3 right = camera->ScreenToWorldPoint({w * 0.5f + 1.f, h * 0.5f, m_planeDistance}) - c;
        const Vector3 up = camera->ScreenToWorldPoint({w * 0.5f, h * 0.5f + 1.f, m_planeDistance}) - c;
        const Vector3 forward = (c - camera->GetTransform()->Position()).Normalized();
        rt->SetPosition(c);
        rt->SetRotation(Quaternion::LookRotation(forward, up.Normalized()));
        // If a pixel is 0.01 world units wide and the factor is 2, one canvas unit becomes 0.02
        // world units.
        const float s = right.Magnitude() * m_scaleFactor;
        rt->SetLocalScale({s, s, s});
    }
    rt->ForceUpdateRectTransforms();
}

std::optional<Vector3> Canvas::ScreenToWorld(Vector2 screen) const
{
    // Intersects the pointer's ray with the root canvas plane. Callers must expect no result when
    // the two do not meet in front of the ray's origin.
    const Camera* camera = RootCanvas()->EventCamera();
    if (!camera)
        return Vector3(screen.x, screen.y, 0.f);
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.f});
    const Transform* t = RootCanvas()->GetTransform();
    const Vector3 normal = t->Forward();
    const float denom = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::fabs(denom) < 1e-6f)
        return std::nullopt;
    const float d = Vector3::Dot(t->Position() - ray.origin, normal) / denom;
    if (d < 0.f)
        return std::nullopt;
    return ray.GetPoint(d);
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const
{
    const Camera* camera = RootCanvas()->EventCamera();
    if (!camera)
        return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder()
{
    // Asked several times a frame; the list only changes with the object tree or a canvas setting.
    struct Cache
    {
        bool valid = false;
        uint64_t hierarchy = 0;
        uint64_t layout = 0;
        std::vector<Canvas*> canvases;
    };
    static Cache cache;
    const uint64_t hierarchy = HierarchyVersion::Current();
    const uint64_t layout = LayoutRebuilder::LayoutVersion();
    // Both counters must match. Callers get a copy, so changing it leaves the cached list alone.
    if (cache.valid && cache.hierarchy == hierarchy && cache.layout == layout)
        return cache.canvases;
    std::vector<Canvas*> all = SceneObject::FindObjectsOfType<Canvas>();
    std::erase_if(all, [](const Canvas* c) { return !c->Enabled() || !c->IsRootCanvas(); });
    // Canvases with a camera come first, then those without, each set by rising sorting order. The
    // stable sort keeps equal ones in the order they were found.
    std::stable_sort(all.begin(), all.end(),
                     [](const Canvas* a, const Canvas* b)
                     {
                         const int ra = a->EventCamera() ? 0 : 1;
                         const int rb = b->EventCamera() ? 0 : 1;
                         if (ra != rb)
                             return ra < rb;
                         return a->m_sortingOrder < b->m_sortingOrder;
                     });
    cache = {true, hierarchy, layout, all};
    return all;
}

} // namespace engine
