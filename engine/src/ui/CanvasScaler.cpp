/*
 * Computes how many pixels one canvas unit covers, either as a fixed factor or from the screen
 * size measured against a reference resolution. Canvas::UpdateRoot asks for the factor and divides
 * the screen size by it. The setters store through SetLayoutField without checking, so bad values
 * are handled when the factor is computed.
 */
#include "engine/ui/CanvasScaler.h"

#include "LayoutField.h"

#include "engine/content/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void CanvasScaler::RegisterFields(TypeBuilder<CanvasScaler>& t)
{
    t.Field("m_uiScaleMode", &CanvasScaler::m_uiScaleMode);
    t.Field("m_scaleFactor", &CanvasScaler::m_scaleFactor);
    t.Field("m_referenceResolution", &CanvasScaler::m_referenceResolution);
    t.Field("m_screenMatchMode", &CanvasScaler::m_screenMatchMode);
    t.Field("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
    t.Field("m_referencePixelsPerUnit", &CanvasScaler::m_referencePixelsPerUnit);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const
{
    if (m_uiScaleMode == ScaleMode::ConstantPixelSize)
        return m_scaleFactor > 0.f ? m_scaleFactor : 1.f;
    // Guards both the divisions and the logarithms below, which need positive ratios.
    if (m_referenceResolution.x <= 0.f || m_referenceResolution.y <= 0.f || screenSize.x <= 0.f ||
        screenSize.y <= 0.f)
        return 1.f;
    const float rx = screenSize.x / m_referenceResolution.x;
    const float ry = screenSize.y / m_referenceResolution.y;
    switch (m_screenMatchMode)
    {
    case ScreenMatchMode::Expand:
        // The smaller ratio keeps the whole reference area on screen. For 1920 by 1080 against 800
        // by 600 the ratios are 2.4 and 1.8; 1.8 gives a canvas about 1067 by 600 units.
        return std::min(rx, ry);
    case ScreenMatchMode::Shrink:
        // The larger ratio, 2.4 in the same case, gives 800 by 450, so the canvas never exceeds
        // the reference.
        return std::max(rx, ry);
    default:
    {
        // Blending in log space makes a match of 0.5 treat halving and doubling alike.
        const float match = std::clamp(m_matchWidthOrHeight, 0.f, 1.f);
        // With ratios 2 and 0.5 and a match of 0.5, the logs 1 and -1 average to 0, giving a
        // factor of 1; a plain average would give 1.25.
        const float logScale = std::log2(rx) + (std::log2(ry) - std::log2(rx)) * match;
        return std::exp2(logScale);
    }
    }
}

void CanvasScaler::SetUiScaleMode(CanvasScaler::ScaleMode mode)
{
    SetLayoutField(m_uiScaleMode, mode);
}

void CanvasScaler::SetScaleFactor(float f)
{
    SetLayoutField(m_scaleFactor, f);
}

void CanvasScaler::SetReferenceResolution(Vector2 r)
{
    SetLayoutField(m_referenceResolution, r);
}

void CanvasScaler::SetScreenMatchMode(CanvasScaler::ScreenMatchMode mode)
{
    SetLayoutField(m_screenMatchMode, mode);
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    SetLayoutField(m_matchWidthOrHeight, match);
}

} // namespace engine
