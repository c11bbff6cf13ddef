#pragma once

#include "engine/math/Rect.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

/// Fits its interface rectangle's anchors to the screen's safe area, again whenever the safe area
/// changes; the offsets stay as authored.
class CanvasSafeArea : public engine::Component
{
  public:
    /// The screen's current safe area in pixels.
    static engine::Rect GetSafeArea();
    /// Applies the safe area when it differs from the last applied one.
    void Refresh();
    /// Sets the anchors to the rectangle as fractions of the screen.
    void ApplySafeArea(const engine::Rect& rect);

  protected:
    void OnCreate() override;
    void OnUpdate() override { Refresh(); }

  private:
    engine::Ref<engine::RectTransform> _panel;
    engine::Rect _lastSafeArea{0.f, 0.f, 0.f, 0.f};
};
