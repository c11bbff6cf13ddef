#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

/// A fill bar: the inner image's fill amount shows the percent.
class UIProgressBar : public engine::Component
{
  public:
    /// The inset of the fill inside the bar, in interface units.
    struct Padding
    {
        float left = 0.f;
        float top = 0.f;
        float right = 0.f;
        float bottom = 0.f;

        static void RegisterFields(engine::TypeBuilder<Padding>& t);
    };

    /// Stores the percent and shows it.
    void SetPercent(float percent);
    /// The inner image's fill amount = clamp(currentPercent, 0, 1).
    void UpdateView();
    void Init() { inited = true; }
    /// The width the fill can take: the bar's width less the left and right padding.
    float MaxWidth() const;

    static void RegisterFields(engine::TypeBuilder<UIProgressBar>& t);

    engine::Ref<engine::RectTransform> outer;
    engine::Ref<engine::UiImage> inner;
    Padding padding;
    float currentPercent = 0.f;
    bool inited = false;
};
