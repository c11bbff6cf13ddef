/*
 * Draws a sprite, or a plain rectangle when there is none, as a single quad, a nine-part sliced
 * frame, or a partial fill along an axis or around a point. Setters store a value and mark the
 * vertices dirty; OnPopulateMesh later turns the fields into geometry, trying slicing first, then
 * aspect fitting, then the fill. Radial fills go through RadialFill, which uses Exit for the ends
 * of the sweep and UvAt to keep the picture in place.
 */
#include "engine/ui/UiImage.h"

#include "LayoutField.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine
{
namespace
{

// Maps a point of rect to the matching point of uv by its fraction along each axis; an axis of
// zero size gives fraction 0 instead of a division by zero. Halfway across a uv range of 0.2 to
// 0.6 gives 0.4.
Vector2 UvAt(const Rect& rect, const Rect& uv, Vector2 p)
{
    const float fx = rect.width != 0.f ? (p.x - rect.x) / rect.width : 0.f;
    const float fy = rect.height != 0.f ? (p.y - rect.y) / rect.height : 0.f;
    return {uv.x + fx * uv.width, uv.y + fy * uv.height};
}

// Where the ray from c (inside or on the edge of r) at `degrees` leaves r.
Vector2 Exit(const Rect& r, Vector2 c, float degrees)
{
    const float a = degrees * std::numbers::pi_v<float> / 180.f;
    const Vector2 d{std::cos(a), std::sin(a)};
    float t = std::numeric_limits<float>::max();
    // The threshold matters for axis-aligned rays: the cosine of 90 degrees in float is about
    // -4e-8, not 0. From a centre on the left edge that would count as hitting the edge at
    // distance 0 and collapse the ray onto the centre.
    if (d.x > 1e-6f)
        t = std::min(t, (r.XMax() - c.x) / d.x);
    if (d.x < -1e-6f)
        t = std::min(t, (r.XMin() - c.x) / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (r.YMax() - c.y) / d.y);
    if (d.y < -1e-6f)
        t = std::min(t, (r.YMin() - c.y) / d.y);
    if (t == std::numeric_limits<float>::max())
        t = 0.f;
    return c + d * std::max(t, 0.f);
}

// Builds a triangle fan from a centre over the part of r swept by the fill: the start point, the
// corners passed on the way and the end point, sorted by angle.
void RadialFill(UiMesh& mesh, const Rect& r, const Rect& uv, Color color, UiImage::FillMethod method,
                int origin, bool clockwise, float amount)
{
    Vector2 center;
    float rangeMin = 0.f;
    float total = 90.f;
    const Vector2 mn = r.Min(), mx = r.Max(), mid = r.Center();
    if (method == UiImage::FillMethod::Radial90)
    {
        static const float mins[4] = {0.f, -90.f, 180.f, 90.f};
        const Vector2 corners[4] = {mn, {mn.x, mx.y}, mx, {mx.x, mn.y}};
        // The mask folds any origin into 0 to 3, so 5 picks the same corner as 1.
        center = corners[origin & 3];
        rangeMin = mins[origin & 3];
    }
    else if (method == UiImage::FillMethod::Radial180)
    {
        static const float mins[4] = {0.f, -90.f, 180.f, 90.f};
        const Vector2 edges[4] = {{mid.x, mn.y}, {mn.x, mid.y}, {mid.x, mx.y}, {mx.x, mid.y}};
        center = edges[origin & 3];
        rangeMin = mins[origin & 3];
        total = 180.f;
    }
    else
    {
        static const float starts[4] = {270.f, 0.f, 90.f, 180.f};
        center = mid;
        rangeMin = starts[origin & 3];
        total = 360.f;
    }
    const float dir = clockwise ? -1.f : 1.f;
    // A quarter or half turn starts at the edge the direction leaves from; a full turn at its origin.
    const float start = total < 360.f && clockwise ? rangeMin + total : rangeMin;
    const float sweep = total * amount;

    std::vector<std::pair<float, Vector2>> boundary;
    boundary.push_back({0.f, Exit(r, center, start)});
    const Vector2 corners[4] = {mn, {mn.x, mx.y}, mx, {mx.x, mn.y}};
    for (const Vector2& c : corners)
    {
        const Vector2 d = c - center;
        if (d.SqrMagnitude() < 1e-8f)
            continue;
        const float angle = std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
        // Degrees travelled from the start in the fill direction. For a full turn on a square,
        // clockwise from 270, the corner at -135 gives fmod(405, 360) = 45, so a quarter fill
        // (sweep 90) includes it.
        float rel = std::fmod(dir * (angle - start), 360.f);
        if (rel < 0.f)
            rel += 360.f;
        // Corners within 0.01 degrees of either end are left out, as the Exit points already stand
        // there and would give sliver triangles.
        if (rel > 0.01f && rel < sweep - 0.01f)
            boundary.push_back({rel, c});
    }
    boundary.push_back({sweep, Exit(r, center, start + dir * sweep)});
    // Corners were added in a fixed order, but the fan joins neighbours, so they must follow the
    // sweep.
    std::sort(boundary.begin(), boundary.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const int c = mesh.AddVertex(Vector3(center), color, UvAt(r, uv, center));
    int previous = -1;
    for (const auto& [rel, p] : boundary)
    {
        const int v = mesh.AddVertex(Vector3(p), color, UvAt(r, uv, p));
        if (previous >= 0)
            mesh.AddTriangle(c, previous, v);
        previous = v;
    }
}

} // namespace

void UiImage::RegisterFields(TypeBuilder<UiImage>& t)
{
    t.Field("m_sprite", &UiImage::m_sprite);
    t.Field("m_type", &UiImage::m_type);
    t.Field("m_fillMethod", &UiImage::m_fillMethod);
    t.Field("m_fillOrigin", &UiImage::m_fillOrigin);
    t.Field("m_fillAmount", &UiImage::m_fillAmount);
    t.Field("m_fillClockwise", &UiImage::m_fillClockwise);
    t.Field("m_fillCenter", &UiImage::m_fillCenter);
    t.Field("m_preserveAspect", &UiImage::m_preserveAspect);
}

void UiImage::SetSprite(Sprite* sprite)
{
    SetLayoutField(m_sprite, sprite);
    SetVerticesDirty();
}
void UiImage::SetType(Type type)
{
    SetLayoutField(m_type, type);
    SetVerticesDirty();
}
void UiImage::SetFillMethod(FillMethod method)
{
    m_fillMethod = method;
    SetVerticesDirty();
}
void UiImage::SetFillOrigin(int origin)
{
    m_fillOrigin = origin;
    SetVerticesDirty();
}
void UiImage::SetFillAmount(float amount)
{
    m_fillAmount = std::clamp(amount, 0.f, 1.f);
    SetVerticesDirty();
}
void UiImage::SetFillClockwise(bool clockwise)
{
    m_fillClockwise = clockwise;
    SetVerticesDirty();
}
void UiImage::SetFillCenter(bool fill)
{
    m_fillCenter = fill;
    SetVerticesDirty();
}
void UiImage::SetPreserveAspect(bool keep)
{
    m_preserveAspect = keep;
    SetVerticesDirty();
}

void UiImage::SetNativeSize()
{
    if (!engine::IsAlive(m_sprite))
        return;
    RectTransform* rt = GetRectTransform();
    const Vector2 size = m_sprite->GetRect().Size();
    rt->SetSizeWithCurrentAnchors(0, size.x);
    rt->SetSizeWithCurrentAnchors(1, size.y);
}

Texture* UiImage::MainTexture() const
{
    return engine::IsAlive(m_sprite) ? m_sprite->GetTexture() : nullptr;
}

float UiImage::PreferredWidth() const
{
    return engine::IsAlive(m_sprite) ? m_sprite->GetRect().width : 0.f;
}
float UiImage::PreferredHeight() const
{
    return engine::IsAlive(m_sprite) ? m_sprite->GetRect().height : 0.f;
}

void UiImage::OnPopulateMesh(UiMesh& mesh)
{
    Rect r = GetRectTransform()->GetRect();
    const Sprite* sprite = engine::IsAlive(m_sprite) ? m_sprite : nullptr;
    const Rect uv = sprite ? sprite->TextureCoordinateRect() : Rect(0.f, 0.f, 1.f, 1.f);
    // Clamped again because m_fillAmount is also a registered field and need not have come through
    // SetFillAmount.
    const float amount = std::clamp(m_fillAmount, 0.f, 1.f);

    if (m_type == Type::Sliced && sprite)
    {
        const Vector4 border = sprite->Border();
        const Texture2D* tex = sprite->GetTexture();
        if (tex && (border.x > 0.f || border.y > 0.f || border.z > 0.f || border.w > 0.f))
        {
            float l = border.x, b = border.y, rr = border.z, t = border.w;
            // Borders wider than the rectangle shrink together so the corners never overlap.
            if (l + rr > r.width && l + rr > 0.f)
            {
                // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5 with an empty
                // middle column.
                const float k = r.width / (l + rr);
                l *= k;
                rr *= k;
            }
            if (b + t > r.height && b + t > 0.f)
            {
                const float k = r.height / (b + t);
                b *= k;
                t *= k;
            }
            const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
            const float xs[4] = {r.XMin(), r.XMin() + l, r.XMax() - rr, r.XMax()};
            const float ys[4] = {r.YMin(), r.YMin() + b, r.YMax() - t, r.YMax()};
            // Texture coordinates use the unscaled border, so shrunken corners still show their
            // whole picture. A 16 texel border on a 64 texel wide texture takes 0.25.
            const float us[4] = {uv.XMin(), uv.XMin() + border.x / tw, uv.XMax() - border.z / tw, uv.XMax()};
            const float vs[4] = {uv.YMin(), uv.YMin() + border.y / th, uv.YMax() - border.w / th, uv.YMax()};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                {
                    if (i == 1 && j == 1 && !m_fillCenter)
                        continue;
                    mesh.AddQuad(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]), m_color,
                                 Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]));
                }
            return;
        }
    }

    if (m_preserveAspect && sprite && m_type != Type::Sliced)
    {
        const Vector2 s = sprite->GetRect().Size();
        if (s.x > 0.f && s.y > 0.f && r.width > 0.f && r.height > 0.f)
        {
            const Vector2 pivot = GetRectTransform()->Pivot();
            const float spriteAspect = s.x / s.y;
            // A sprite wider in proportion than r keeps the width and loses height: 200 by 100 in
            // a 100 by 100 rectangle gives height 50, and a pivot of 0.5 moves y up by 25.
            if (spriteAspect > r.width / r.height)
            {
                const float h = r.width / spriteAspect;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            }
            else
            {
                const float w = r.height * spriteAspect;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            }
        }
    }

    // A full linear fill is just the whole quad, while radial fills build their fan even at 1. The
    // comparison depends on the declaration order of FillMethod.
    if (m_type != Type::Filled || (amount >= 1.f && m_fillMethod <= FillMethod::Vertical))
    {
        mesh.AddQuad(r, m_color, uv);
        return;
    }
    if (amount <= 0.f)
        return;
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical)
    {
        Rect part = r;
        Rect partUv = uv;
        const bool fromEnd = m_fillOrigin == 1;
        if (m_fillMethod == FillMethod::Horizontal)
        {
            // Rectangle and texture range are cut by the same fraction, so the sprite is uncovered
            // rather than squeezed. A width of 200 at 0.25 draws 50 units, taken from the right
            // end if fromEnd is set.
            part.width = r.width * amount;
            partUv.width = uv.width * amount;
            if (fromEnd)
            {
                part.x = r.XMax() - part.width;
                partUv.x = uv.XMax() - partUv.width;
            }
        }
        else
        {
            part.height = r.height * amount;
            partUv.height = uv.height * amount;
            if (fromEnd)
            {
                part.y = r.YMax() - part.height;
                partUv.y = uv.YMax() - partUv.height;
            }
        }
        mesh.AddQuad(part, m_color, partUv);
        return;
    }
    RadialFill(mesh, r, uv, m_color, m_fillMethod, m_fillOrigin, m_fillClockwise, amount);
}

} // namespace engine
