/*
 * Shows a fraction from 0 to 1 as the fill of the inner image. SetPercent stores the value and
 * passes it on to UpdateView, which reads it back from currentPercent, so code that writes the
 * field directly must call UpdateView itself.
 */
#include "screens/hud/UIProgressBar.h"

#include <algorithm>

void UIProgressBar::SetPercent(float percent)
{
    inited = true;
    currentPercent = percent;
    UpdateView();
}

void UIProgressBar::UpdateView()
{
    // Only the shown amount is clamped: 1.3 stays in currentPercent while the image gets 1.
    if (engine::UiImage* image = inner.Get())
        image->SetFillAmount(std::clamp(currentPercent, 0.f, 1.f));
}

float UIProgressBar::MaxWidth() const
{
    const engine::RectTransform* rect = outer.Get();
    // Without an outer rectangle the width counts as 0, so the result is minus the side paddings.
    // With width 200, left 4 and right 6 it is 190.
    const float width = rect ? rect->GetRect().width : 0.f;
    return width - padding.left - padding.right;
}

void UIProgressBar::Padding::RegisterFields(engine::TypeBuilder<Padding>& t)
{
    t.Field("left", &Padding::left);
    t.Field("top", &Padding::top);
    t.Field("right", &Padding::right);
    t.Field("bottom", &Padding::bottom);
}

void UIProgressBar::RegisterFields(engine::TypeBuilder<UIProgressBar>& t)
{
    t.Field("outer", &UIProgressBar::outer);
    t.Field("inner", &UIProgressBar::inner);
    t.Field("padding", &UIProgressBar::padding);
    t.Field("currentPercent", &UIProgressBar::currentPercent);
}
