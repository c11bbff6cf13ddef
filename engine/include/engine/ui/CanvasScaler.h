#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

namespace engine
{

template <typename T> class TypeBuilder;

/// Sets the scale factor of the canvas on the same object from the screen size.
class CanvasScaler : public Component
{
  public:
    /// How the scale factor is chosen.
    enum class ScaleMode
    {
        ConstantPixelSize,  ///< the fixed `ScaleFactor`
        ScaleWithScreenSize ///< from the screen against the reference resolution
    };
    /// How width and height are weighed in ScaleWithScreenSize.
    enum class ScreenMatchMode
    {
        MatchWidthOrHeight, ///< blend of the width and height ratios in log space by the match value
        Expand,             ///< the smaller ratio: the whole reference area stays visible
        Shrink              ///< the larger ratio: the reference area fills the screen
    };

    /// The chosen mode.
    ScaleMode UiScaleMode() const { return m_uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    /// Scale factor of ConstantPixelSize.
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float f);
    /// The screen size, pixels, the layout was designed for.
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 r);
    /// How width and height are weighed.
    ScreenMatchMode GetScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    /// 0 matches the width, 1 the height, values between blend (clamped to 0..1).
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    /// Sprite pixels per canvas unit at scale 1 (for sprites' native sizes).
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }

    /// The scale factor this scaler gives for a screen of the size (pixels).
    float ComputeScaleFactor(Vector2 screenSize) const;

    static void RegisterFields(TypeBuilder<CanvasScaler>& t);

  private:
    ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.f;
    Vector2 m_referenceResolution{800.f, 600.f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.f;
    float m_referencePixelsPerUnit = 100.f;
};

} // namespace engine
