/*
 * Keeps the list of enabled cameras and converts points between world, viewport (0 to 1) and
 * screen pixels. World points go through the view and projection matrices; the way back inverts
 * their product and follows a ray. Pixel sizes come from the target texture, or from the screen
 * without one, so aspect and projection follow the target. Drawing itself is passed to Graphics.
 */
#include "engine/render/Camera.h"

#include "engine/object/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
std::vector<Camera*>& EnabledList()
{
    static std::vector<Camera*> list;
    return list;
}
} // namespace

Camera::~Camera()
{
    // The list holds raw pointers, so a camera must leave it before it dies. After OnDisable this
    // finds nothing to erase.
    std::erase(EnabledList(), this);
}
void Camera::OnEnable()
{
    EnabledList().push_back(this);
}
void Camera::OnDisable()
{
    std::erase(EnabledList(), this);
}

Camera* Camera::Main()
{
    // With several main cameras the one enabled first wins; depth plays no part.
    for (Camera* c : EnabledList())
        if (c->m_isMain)
            return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras()
{
    // A sorted copy, so cameras may be enabled or disabled while a caller walks it. The stable
    // sort keeps equal depths in the order of enabling.
    std::vector<Camera*> out = EnabledList();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->m_depth < b->m_depth; });
    return out;
}

int Camera::PixelWidth() const
{
    const RenderTexture* t = m_target.Get();
    return t ? t->Width() : Graphics::Screen()->Width();
}

int Camera::PixelHeight() const
{
    const RenderTexture* t = m_target.Get();
    return t ? t->Height() : Graphics::Screen()->Height();
}

float Camera::Aspect() const
{
    // A positive value overrides the computed ratio. Otherwise the viewport's pixels decide, or
    // the whole target when the viewport is empty, which avoids dividing by its zero height.
    if (m_aspect > 0.f)
        return m_aspect;
    const engine::Rect px = PixelRect();
    return px.width > 0.f && px.height > 0.f
               ? px.width / px.height
               : static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

void Camera::SetRect(const engine::Rect& rect)
{
    // The edges are clamped, not the size: x -0.25 with width 0.75 gives the edges 0 and 0.5, so
    // width 0.5. A rectangle wholly outside ends with size zero.
    const float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    const float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f),
                y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
    m_rect = engine::Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

engine::Rect Camera::PixelRect() const
{
    const float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
    // Rounding edges instead of sizes lets neighbours meet: on 101 pixels, two halves become 0 to
    // 51 and 51 to 101, without gap or overlap.
    const float x0 = std::round(m_rect.x * w), y0 = std::round(m_rect.y * h);
    const float x1 = std::round((m_rect.x + m_rect.width) * w),
                y1 = std::round((m_rect.y + m_rect.height) * h);
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform* t = GetTransform();
    // Scale is not part of a view: only position and rotation.
    const Matrix4x4 pose =
        t ? Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()) : Matrix4x4::Identity();
    // The z flip makes view space look along -z: a point 5 units in front of the camera gets view
    // z -5.
    return Matrix4x4::Scale({1.f, 1.f, -1.f}) * pose.Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    if (m_orthographic)
    {
        // The size is half the visible height: 5 with aspect 2 shows an area 20 wide and 10 high.
        const float h = m_orthographicSize, w = h * Aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, m_near, m_far);
    }
    return Matrix4x4::Perspective(m_fieldOfView, Aspect(), m_near, m_far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.f);
    const Vector4 clip = ProjectionMatrix() * view;
    const float w = clip.w != 0.f ? clip.w : 1e-20f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    // A point at distance z in front lies on the ray through the viewport point.
    const Ray ray = ViewportPointToRay(viewport);
    const Vector3 forward = GetTransform() ? GetTransform()->Forward() : Vector3::Forward();
    const Vector3 origin = GetTransform() ? GetTransform()->Position() : Vector3();
    const float along = Vector3::Dot(ray.direction, forward);
    // Parallel rays already start at the near plane, so that part is taken off: near 0.3 and z 10
    // leave 9.7 to go.
    if (m_orthographic)
        return ray.origin + ray.direction * (viewport.z - Vector3::Dot(ray.origin - origin, forward));
    // z is measured along forward, not along the ray, so a slanted ray must go further: with a dot
    // product of 0.5, z 10 needs 20 units.
    return origin + ray.direction * (viewport.z / (along != 0.f ? along : 1e-20f));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    const engine::Rect px = PixelRect();
    const float w = px.width > 0.f ? px.width : 1.f, h = px.height > 0.f ? px.height : 1.f;
    return {(screen.x - px.x) / w, (screen.y - px.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    const engine::Rect px = PixelRect();
    return {px.x + viewport.x * px.width, px.y + viewport.y * px.height, viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const
{
    const Matrix4x4 inv = (ProjectionMatrix() * WorldToCameraMatrix()).Inverse();
    const float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f;
    // Clip z -1 is the near plane and 1 the far one, so the ray starts on the near plane, not at
    // the camera.
    const Vector3 nearPoint = inv.MultiplyPoint({nx, ny, -1.f});
    const Vector3 farPoint = inv.MultiplyPoint({nx, ny, 1.f});
    Ray r;
    r.origin = nearPoint;
    r.direction = (farPoint - nearPoint).Normalized();
    return r;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::SetReplacementShader(const Shader* shader, std::string tag)
{
    m_replacement = shader;
    m_replacementTag = std::move(tag);
}

void Camera::ResetReplacementShader()
{
    m_replacement = nullptr;
    m_replacementTag.clear();
}

void Camera::CopyFrom(const Camera& other)
{
    if (&other == this)
        return;
    // The main flag and the image effects are not copied and stay this camera's own.
    m_orthographic = other.m_orthographic;
    m_orthographicSize = other.m_orthographicSize;
    m_fieldOfView = other.m_fieldOfView;
    m_aspect = other.m_aspect;
    m_near = other.m_near;
    m_far = other.m_far;
    m_depth = other.m_depth;
    m_clearFlags = other.m_clearFlags;
    m_background = other.m_background;
    m_cullingMask = other.m_cullingMask;
    m_target = other.m_target;
    m_rect = other.m_rect;
    m_depthTextureMode = other.m_depthTextureMode;
    m_replacement = other.m_replacement;
    m_replacementTag = other.m_replacementTag;
}

void Camera::Render()
{
    Graphics::RenderCamera(*this);
}

int Camera::AddImageEffect(ImageEffect effect)
{
    // Ids are not handed out again, so a stale id cannot remove a later effect.
    const int id = m_nextEffectId++;
    m_effects.emplace_back(id, std::move(effect));
    return id;
}

void Camera::RemoveImageEffect(int id)
{
    std::erase_if(m_effects, [id](const auto& e) { return e.first == id; });
}

std::vector<Camera::ImageEffect> Camera::ImageEffects() const
{
    std::vector<ImageEffect> out;
    for (const auto& e : m_effects)
        out.push_back(e.second);
    return out;
}

} // namespace engine
