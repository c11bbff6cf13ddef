/*
 * Draws evenly spaced quads along a rounded rectangle fitted to the graphic's own rectangle.
 * OnPopulateMesh recomputes the outline from the current size and pivot, then BuildDots places the
 * quads; OnUpdate advances rotationShift and marks the vertices dirty so that they are built
 * again. The outline is kept between builds because DotCount and ShiftRotation need its
 * circumference.
 */
#include "toolkit/components/UIDashedOutline.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "toolkit/helpers/ObjectExtensions.h"

#include <cmath>

namespace TamselExtra
{

void UIDashedOutline::RegisterFields(engine::TypeBuilder<UIDashedOutline>& t)
{
    t.Field("sprite", &UIDashedOutline::sprite);
    t.Field("cornersRoundness", &UIDashedOutline::cornersRoundness);
    t.Field("rotationSpeed", &UIDashedOutline::rotationSpeed);
    t.Field("rotationInCircumference", &UIDashedOutline::rotationInCircumference);
    t.Field("dotSize", &UIDashedOutline::dotSize);
    t.Field("useDotSpacing", &UIDashedOutline::useDotSpacing);
    t.Field("dotSpacing", &UIDashedOutline::dotSpacing);
    t.Field("dotCount", &UIDashedOutline::dotCount);
}

engine::Texture* UIDashedOutline::MainTexture() const
{
    const engine::Sprite* s = sprite.Get();
    return s ? s->GetTexture() : nullptr;
}

int UIDashedOutline::DotCount() const
{
    if (!useDotSpacing)
        return dotCount;
    if (!m_roundedRect)
        return 0;
    // A step of 0 or less along the outline would place dots without end.
    const float step = dotSize.y * (dotSpacing + 1.f);
    // The negated comparison also rejects a NaN step.
    if (!(step > 0.f))
        return 0;
    // With the default dot size and spacing the step is 20 * 1.5 = 30, so a circumference of 1000
    // gives 33 dots; BuildDots spreads the remainder over all the gaps.
    const double n = std::floor(static_cast<double>(m_roundedRect->circumference()) / step);
    // The cap of one million bounds the mesh and keeps the cast to int in range.
    return std::isfinite(n) ? static_cast<int>(std::clamp(n, 0.0, 1e6)) : 0;
}

void UIDashedOutline::OnPopulateMesh(engine::UiMesh& mesh)
{
    mesh.Clear();
    const engine::RectTransform* rt = GetRectTransform();
    const engine::Vector2 size(rt->GetRect().width, rt->GetRect().height);
    const engine::Vector2 pivot = rt->Pivot();
    // The corners are relative to the pivot: a 200 by 100 rectangle with pivot (0.5, 0.5) runs
    // from (-100, -50) to (100, 50).
    m_roundedRect =
        RoundedRect(engine::Vector2(-pivot.x * size.x, -pivot.y * size.y),
                    engine::Vector2((1.f - pivot.x) * size.x, (1.f - pivot.y) * size.y), cornersRoundness);
    BuildDots(mesh);
}

void UIDashedOutline::BuildDots(engine::UiMesh& mesh) const
{
    if (!m_roundedRect)
        return;
    const engine::Rect uv =
        sprite ? ObjectExtensions::LocalTextureRect(sprite.Get()) : engine::Rect(0, 0, 1, 1);
    const int n = DotCount();
    if (n < 1)
        return;
    const engine::Color color = GetColor();
    const engine::Vector2 uvs[4] = {
        {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    for (int i = 0; i < n; ++i)
    {
        // Divides by n and not n - 1, because fractions 0 and 1 meet on a closed outline: 4 dots
        // sit at 0, 0.25, 0.5 and 0.75 plus the shift.
        const DirectionalPoint dp =
            m_roundedRect->GetPoint(static_cast<float>(i) / static_cast<float>(n) + rotationShift, true);
        const engine::Vector2 a = dp.direction * (dotSize.y / 2.f);
        // The direction turned by 90 degrees, so (1, 0) gives (0, 1) and the width lies across the
        // outline.
        const engine::Vector2 b = engine::Vector2(-dp.direction.y, dp.direction.x) * (dotSize.x / 2.f);
        const engine::Vector2 p = dp.point;
        const auto v3 = [](engine::Vector2 v) { return engine::Vector3(v.x, v.y, 0.f); };
        // This order has to match uvs, which makes the texture's vertical axis follow the
        // outline's direction.
        const engine::Vector3 corners[4] = {v3(p - b - a), v3(p - b + a), v3(p + b + a), v3(p + b - a)};
        mesh.AddQuad(corners, color, uvs);
    }
}

void UIDashedOutline::OnUpdate()
{
    if (rotationSpeed != 0.f)
        ShiftRotation(engine::Time::DeltaTime(), true);
}

void UIDashedOutline::ShiftRotation(float deltaTime, bool andRequireRebuild)
{
    float shift = rotationSpeed * deltaTime;
    // Converts local units to a fraction of the outline: 50 units on a circumference of 1000 add
    // 0.05.
    if (rotationInCircumference && m_roundedRect && m_roundedRect->circumference() > 0.f)
        shift /= m_roundedRect->circumference();
    rotationShift += shift;
    if (andRequireRebuild)
        SetVerticesDirty();
}

} // namespace TamselExtra
