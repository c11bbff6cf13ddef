/*
 * Declares a tab that reports clicks but does not recolour itself on them; its owner decides by
 * calling Select and UnSelect.
 */
#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

/// One tab of the shelf carousel.
class ToggleView : public engine::Component
{
  public:
    // Carries the clicked tab, so one handler can serve several tabs.
    engine::MulticastEvent<ToggleView*> EventToggleClick;

    void Select();
    void UnSelect();
    void OnClick() { EventToggleClick.Raise(this); }

    static void RegisterFields(engine::TypeBuilder<ToggleView>& t);

    engine::Ref<engine::UiImage> m_image;
    engine::Ref<engine::Button> m_button;
    engine::Color m_selectedColor{1.f, 1.f, 1.f, 1.f};
    engine::Color m_unselectedColor{1.f, 1.f, 1.f, 0.5f};

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The button's listener id while enabled; OnDisable resets it to 0.
    int m_clickToken = 0;
};
