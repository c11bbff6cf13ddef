/*
 * Helpers for scene objects: walking and editing transform hierarchies, measuring UI rectangles,
 * sprites, colliders and cameras, capturing a camera image and running timed callbacks. The
 * methods keep no state of their own and most stand alone; the hierarchy helpers build on DoDeep,
 * DestroyObject and ResetToIdentity. Object arguments are tested with IsAlive first, and a dead
 * one gives an empty result or no action. Code that changes the debug matrix or the render targets
 * saves the old value and puts it back.
 */
#include "toolkit/helpers/ObjectExtensions.h"

#include "engine/math/MathUtil.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/geometry/MathExtensions.h"

#include <algorithm>
#include <cmath>

namespace TamselExtra
{
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

void ObjectExtensions::DestroyObject(engine::SceneObject* go, bool immediate)
{
    if (!engine::IsAlive(go))
        return;
    if (immediate)
        engine::Object::DestroyImmediate(go);
    else
        engine::Object::Destroy(go);
}

// Recursive walk over aParent and its descendants. For A with children B and C, parentFirst visits
// A, B, C; otherwise the order is B, C, A. An empty action or a dead transform ends that branch.
void ObjectExtensions::DoDeep(Transform* aParent, const std::function<void(Transform*)>& action,
                              bool parentFirst)
{
    if (!action || !engine::IsAlive(aParent))
        return;
    if (parentFirst)
        action(aParent);
    // The action may add or remove children; walk a snapshot of checked references.
    std::vector<engine::Ref<Transform>> children;
    for (size_t i = 0; i < aParent->ChildCount(); ++i)
        children.emplace_back(aParent->GetChild(i));
    for (const auto& child : children)
        DoDeep(child.Get(), action, parentFirst);
    // The calls on the children may have destroyed this transform, so it is tested again before
    // its own turn.
    if (!parentFirst && engine::IsAlive(aParent))
        action(aParent);
}

void ObjectExtensions::SetLayer(engine::SceneObject* go, int layer)
{
    if (!engine::IsAlive(go))
        return;
    DoDeep(go->GetTransform(), [layer](Transform* t) { t->GetSceneObject()->SetLayer(layer); });
}

void ObjectExtensions::ResetToIdentity(Transform* t)
{
    if (!engine::IsAlive(t))
        return;
    t->SetLocalPosition(Vector3());
    t->SetLocalEulerAngles(Vector3());
    t->SetLocalScale(Vector3::One());
}

// Depth-first search that asks Find on a transform before descending. The whole branch under the
// first child is searched before the second child's, so with duplicate names the hit need not be
// the one nearest to aParent.
Transform* ObjectExtensions::FindDeep(Transform* aParent, std::string_view aName)
{
    if (!engine::IsAlive(aParent))
        return nullptr;
    if (Transform* hit = aParent->Find(aName))
        return hit;
    for (size_t i = 0; i < aParent->ChildCount(); ++i)
        if (Transform* hit = FindDeep(aParent->GetChild(i), aName))
            return hit;
    return nullptr;
}

void ObjectExtensions::ClearChildren(Transform* t, bool immediate, bool asset,
                                     const std::function<bool(Transform*)>& pred)
{
    (void)asset;
    if (!engine::IsAlive(t))
        return;
    // Going backwards keeps the indexes still to be visited valid when a child leaves the list at
    // once. The test-then-decrement form also ends correctly at zero with an unsigned index. An
    // empty pred selects all children.
    for (size_t i = t->ChildCount(); i-- > 0;)
    {
        Transform* child = t->GetChild(i);
        if (child && (!pred || pred(child)))
            DestroyObject(child->GetSceneObject(), immediate);
    }
}

// Climbs from child to parent, then writes the names in reverse. For A/B/C, the path of C from A
// is "B/C", or "A/B/C" with includeRoot. When both are the same transform, the result is an empty
// text or just the root's name.
std::optional<std::string> ObjectExtensions::GetPathFrom(const Transform* child, const Transform* parent,
                                                         bool includeRoot)
{
    if (!engine::IsAlive(child) || !engine::IsAlive(parent))
        return std::nullopt;
    std::vector<const Transform*> chain;
    const Transform* t = child;
    for (; t && t != parent; t = t->Parent())
        chain.push_back(t);
    // Running past the top means parent is not an ancestor; nullopt keeps that apart from the
    // valid empty path.
    if (!t)
        return std::nullopt;
    std::vector<std::string> names;
    if (includeRoot)
        names.push_back(parent->GetSceneObject()->Name());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        names.push_back((*it)->GetSceneObject()->Name());
    std::string path;
    for (size_t i = 0; i < names.size(); ++i)
        path += (i ? "/" : "") + names[i];
    return path;
}

// Counts the steps up from child: 0 for the same transform, 1 for a direct child, and -1 when
// parent is not an ancestor.
int ObjectExtensions::GetDepthFrom(const Transform* child, const Transform* parent)
{
    if (!engine::IsAlive(child) || !engine::IsAlive(parent))
        return -1;
    int depth = 0;
    for (const Transform* t = child; t; t = t->Parent(), ++depth)
        if (t == parent)
            return depth;
    return -1;
}

Transform* ObjectExtensions::GetOrCreateChildTransform(Transform* tParent, std::string_view name)
{
    if (!engine::IsAlive(tParent))
        return nullptr;
    if (Transform* found = tParent->Find(name))
        return found;
    engine::SceneObject* go = engine::SceneObject::Create(name, tParent);
    // Only a new child is reset; one that was found keeps its position, rotation and scale.
    ResetToIdentity(go->GetTransform());
    return go->GetTransform();
}

Transform* ObjectExtensions::GetOrCreateChildTransform(engine::Component* c, std::string_view name)
{
    return engine::IsAlive(c) ? GetOrCreateChildTransform(c->GetTransform(), name) : nullptr;
}

namespace
{
// Records t under path, then recurses with each child's name added. The separator is left out
// after an empty path, so without appendRoot the root maps to "" and its children to "A", not
// "/A". Keys are the transforms, so siblings with equal names keep separate entries.
void FillPaths(const Transform* t, const std::string& path, std::string_view separator,
               std::unordered_map<const Transform*, std::string>& out)
{
    out[t] = path;
    for (size_t i = 0; i < t->ChildCount(); ++i)
    {
        const Transform* child = t->GetChild(i);
        std::string childPath = path.empty() ? std::string() : path + std::string(separator);
        childPath += child->GetSceneObject()->Name();
        FillPaths(child, childPath, separator, out);
    }
}
} // namespace

std::unordered_map<const Transform*, std::string>
ObjectExtensions::GetChildPathDictionary(const Transform* transform, std::string_view separator,
                                         bool appendRoot)
{
    std::unordered_map<const Transform*, std::string> out;
    if (engine::IsAlive(transform))
        FillPaths(transform, appendRoot ? transform->GetSceneObject()->Name() : std::string(), separator,
                  out);
    return out;
}

Vector3 ObjectExtensions::GetWorldCenter(const engine::RectTransform* rt)
{
    if (!engine::IsAlive(rt))
        return Vector3();
    // The midpoint of two opposite corners is the centre even when the rectangle is rotated.
    const auto c = rt->GetWorldCorners();
    return (c[0] + c[2]) * 0.5f;
}

engine::Bounds ObjectExtensions::GetWorldBounds(const engine::RectTransform* rt)
{
    if (!engine::IsAlive(rt))
        return engine::Bounds();
    const auto c = rt->GetWorldCorners();
    Vector3 lo = c[0], hi = c[0];
    // All four corners are needed because a rotated rectangle can reach its extremes at any of
    // them: a unit square turned by 45 degrees about the view axis gives bounds about 1.41 wide
    // and high.
    for (const Vector3& p : c)
    {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    engine::Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

engine::Rect ObjectExtensions::GetScreenRect(const engine::RectTransform* rt)
{
    if (!engine::IsAlive(rt))
        return engine::Rect();
    const engine::Canvas* canvas = rt->GetSceneObject()->GetComponentInParent<engine::Canvas>(true);
    if (!canvas)
        return engine::Rect();
    // A nested canvas defers to its root, whose render mode and camera decide the conversion
    // below.
    if (const engine::Canvas* root = canvas->RootCanvas())
        canvas = root;
    const auto c = rt->GetWorldCorners();
    Vector3 bl = c[0], tr = c[2];
    // Corners are projected only for a camera-space canvas that has a camera; otherwise their x
    // and y are used as they are.
    if (canvas->GetRenderMode() == engine::Canvas::RenderMode::ScreenSpaceCamera && canvas->WorldCamera())
    {
        bl = canvas->WorldCamera()->WorldToScreenPoint(bl);
        tr = canvas->WorldCamera()->WorldToScreenPoint(tr);
    }
    return engine::Rect(bl.x, bl.y, tr.x - bl.x, tr.y - bl.y);
}

// Stretches the anchors over the whole parent but leaves the offsets alone. Returns rt even when
// it is null or dead, so calls can be chained.
engine::RectTransform* ObjectExtensions::SetFullParentAnchor(engine::RectTransform* rt)
{
    if (engine::IsAlive(rt))
    {
        rt->SetAnchorMin(Vector2(0.f, 0.f));
        rt->SetAnchorMax(Vector2(1.f, 1.f));
    }
    return rt;
}

engine::RectTransform* ObjectExtensions::SetFullParent(engine::RectTransform* rt)
{
    // With the anchors at the parent's corners, zero offsets make the rectangle match the parent
    // exactly.
    if (engine::IsAlive(SetFullParentAnchor(rt)))
    {
        rt->SetOffsetMin(Vector2());
        rt->SetOffsetMax(Vector2());
        rt->SetPivot(Vector2(0.5f, 0.5f));
    }
    return rt;
}

engine::RectTransform* ObjectExtensions::SetPivot(engine::RectTransform* rt, float x, float y)
{
    if (engine::IsAlive(rt))
        rt->SetPivot(Vector2(x, y));
    return rt;
}

// The sprite's pixel rectangle as fractions of its texture: a 64 by 64 sprite at (128, 0) in a 256
// by 256 texture gives (0.5, 0, 0.25, 0.25).
engine::Rect ObjectExtensions::LocalTextureRect(const engine::Sprite* sprite)
{
    if (!engine::IsAlive(sprite) || !sprite->GetTexture())
        return engine::Rect();
    const engine::Rect& r = sprite->GetRect();
    const float w = static_cast<float>(sprite->GetTexture()->Width());
    const float h = static_cast<float>(sprite->GetTexture()->Height());
    return engine::Rect(r.x / w, r.y / h, r.width / w, r.height / h);
}

Vector2 ObjectExtensions::ObjectSize(const engine::Sprite* sprite)
{
    if (!engine::IsAlive(sprite))
        return Vector2();
    const engine::Rect& r = sprite->GetRect();
    // Pixels divided by pixels per unit, so 200 pixels at 100 per unit measure 2 units.
    return Vector2(r.width / sprite->PixelsPerUnit(), r.height / sprite->PixelsPerUnit());
}

void ObjectExtensions::SetAlpha(engine::SpriteRenderer* g, float a)
{
    if (!engine::IsAlive(g))
        return;
    // The colour is read and written back whole so that red, green and blue survive the change.
    engine::Color c = g->Color();
    c.a = a;
    g->SetColor(c);
}

std::array<Vector2, 4> ObjectExtensions::GetLocalCorners(const engine::BoxCollider2D* bc2)
{
    if (!engine::IsAlive(bc2))
        return {};
    const engine::Rect r = MathExtensions::FromCenter(engine::Rect(), bc2->Offset(), bc2->EffectiveSize());
    return MathExtensions::GetCorners(r);
}

std::array<Vector2, 4> ObjectExtensions::GetWorldCorners(const engine::BoxCollider2D* bc2)
{
    std::array<Vector2, 4> corners = GetLocalCorners(bc2);
    // A dead collider has no transform to use; the zero corners from GetLocalCorners are returned
    // as they are.
    if (!engine::IsAlive(bc2))
        return corners;
    for (Vector2& c : corners)
    {
        const Vector3 w = bc2->GetTransform()->TransformPoint(Vector3(c.x, c.y, 0.f));
        c = Vector2(w.x, w.y);
    }
    return corners;
}

// Corners of the camera's view at the given distance, in the order bottom left, top left, top
// right, bottom right. Both branches must keep this order, since callers can tell the corners
// apart only by index.
std::array<Vector3, 4> ObjectExtensions::GetWorldCorners(const engine::Camera* cam, float distance)
{
    if (!engine::IsAlive(cam))
        return {};
    if (cam->Orthographic())
        return {cam->ViewportToWorldPoint(Vector3(0.f, 0.f, distance)),
                cam->ViewportToWorldPoint(Vector3(0.f, 1.f, distance)),
                cam->ViewportToWorldPoint(Vector3(1.f, 1.f, distance)),
                cam->ViewportToWorldPoint(Vector3(1.f, 0.f, distance))};
    const Transform* t = cam->GetTransform();
    // Half the view height at that distance, from the vertical field of view: 60 degrees at
    // distance 10 gives about 5.77, and an aspect of 2 makes the half width about 11.55.
    const float hy = distance * std::tan(cam->FieldOfView() * 0.5f * engine::math::Deg2Rad);
    const float hx = hy * cam->Aspect();
    const auto corner = [&](float sx, float sy)
    { return t->Position() + t->Right() * (sx * hx) + t->Up() * (sy * hy) + t->Forward() * distance; };
    return {corner(-1.f, -1.f), corner(-1.f, 1.f), corner(1.f, 1.f), corner(1.f, -1.f)};
}

void ObjectExtensions::DrawGizmosFrustum(const engine::Camera* camera)
{
    if (!engine::IsAlive(camera))
        return;
    // The debug matrix is shared drawing state, so it is saved here and restored at the end.
    const engine::Matrix4x4 previous = engine::DebugDraw::Matrix();
    const Transform* t = camera->GetTransform();
    // Unit scale keeps the scale of the camera's object from distorting the drawn shape.
    engine::DebugDraw::SetMatrix(engine::Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()));
    const float n = camera->NearClipPlane(), f = camera->FarClipPlane();
    if (camera->Orthographic())
    {
        const float size = camera->OrthographicSize();
        // An orthographic view is a box centred between the clip planes. Near 1, far 11, size 5
        // and aspect 2 give a centre at z = 6 and a box of 20 by 10 by 10.
        engine::DebugDraw::DrawWireCube(Vector3(0.f, 0.f, (n + f) * 0.5f),
                                        Vector3(camera->Aspect() * 2.f * size, 2.f * size, f - n));
    }
    else
        engine::DebugDraw::DrawFrustum(Vector3(), camera->FieldOfView(), f, n, camera->Aspect());
    engine::DebugDraw::SetMatrix(previous);
}

// Renders the camera into a temporary screen-sized target and copies the part covered by its
// viewport into a new texture. That texture is not released here, so the caller has to take care
// of it.
engine::Texture2D* ObjectExtensions::RenderToTexture2D(engine::Camera* cam)
{
    if (!engine::IsAlive(cam))
        return nullptr;
    const int width = engine::Graphics::Screen()->Width(), height = engine::Graphics::Screen()->Height();
    engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(width, height, 24);
    engine::RenderTexture* previousTarget = cam->TargetTexture();
    engine::RenderTexture* previousActive = engine::RenderTexture::Active();
    cam->SetTargetTexture(rt);
    cam->Render();
    // ReadPixels copies from the active render texture, so the target must be made active before
    // the copy.
    engine::RenderTexture::SetActive(rt);
    const engine::Rect r = cam->GetRect();
    // The viewport is given in fractions of the target: (0.5, 0, 0.5, 1) on 1920 by 1080 reads 960
    // by 1080 pixels from x = 960. The casts drop any partial pixel.
    const int x = static_cast<int>(r.x * static_cast<float>(width));
    const int y = static_cast<int>(r.y * static_cast<float>(height));
    const int w = static_cast<int>(r.width * static_cast<float>(width));
    const int h = static_cast<int>(r.height * static_cast<float>(height));
    engine::Texture2D* tex = engine::Texture2D::Create(w, h, engine::TextureFormat::RGB8);
    tex->ReadPixels(engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                 static_cast<float>(h)),
                    0, 0);
    tex->Apply();
    // The camera and the active slot get their old targets back before the temporary one is
    // released, so neither is left pointing to it.
    cam->SetTargetTexture(previousTarget);
    engine::RenderTexture::SetActive(previousActive);
    engine::RenderTexture::ReleaseTemporary(rt);
    return tex;
}

namespace
{
engine::Routine WaitSeconds(float time, bool realtime, std::function<void()> onComplete)
{
    if (realtime)
        co_await engine::WaitForSecondsRealtime(time);
    else
        co_await engine::WaitForSeconds(time);
    if (onComplete)
        onComplete();
}

// Calls call(0) at once, then once a frame with the elapsed time. On reaching time, doneCall runs
// in place of call: with time 1 and frames of 0.4, call gets 0, 0.4 and 0.8, then doneCall
// follows. A final state therefore belongs in doneCall. A negative time has no end, so doneCall
// never runs.
engine::Routine RepeatCall(std::function<void(float)> call, float time, bool realtime,
                           std::function<void()> doneCall)
{
    float t = 0.f;
    // Chosen once for the whole run: unscaled frame time for realtime, otherwise the scaled one.
    const auto frameTime = [realtime]
    { return realtime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime(); };
    if (call)
        call(t);
    for (;;)
    {
        co_await engine::WaitForNextFrame();
        t += frameTime();
        if (time >= 0.f)
        {
            t = std::min(t, time);
            if (t >= time)
            {
                if (doneCall)
                    doneCall();
                co_return;
            }
        }
        if (call)
            call(t);
    }
}
} // namespace

engine::RoutineHandle ObjectExtensions::KRVAWait(engine::Component* c, float time, bool realtime,
                                                 std::function<void()> onComplete)
{
    // With a dead component no routine starts, so onComplete is not called and the handle is
    // empty.
    if (!engine::IsAlive(c))
        return {};
    return c->StartRoutine(WaitSeconds(time, realtime, std::move(onComplete)));
}

engine::RoutineHandle ObjectExtensions::KRVARepeatCall(engine::Component* c, std::function<void(float)> call,
                                                       float time, bool realtime,
                                                       std::function<void()> doneCall)
{
    if (!engine::IsAlive(c))
        return {};
    // The callbacks are moved into the routine, which takes them by value, so they outlive this
    // call.
    return c->StartRoutine(RepeatCall(std::move(call), time, realtime, std::move(doneCall)));
}

} // namespace TamselExtra
