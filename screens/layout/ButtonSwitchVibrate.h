#pragma once

#include "core/save/EventNumber.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

#include <memory>

/// The vibration switch: shows spriteOn while vibration is on, else spriteOff.
class ButtonSwitchVibrate : public engine::Component
{
  public:
    /// Turns vibration over; the change redraws the button.
    void OnClick();

    static void RegisterFields(engine::TypeBuilder<ButtonSwitchVibrate>& t);

    engine::Ref<engine::UiImage> image;
    engine::Sprite* spriteOn = nullptr;
    engine::Sprite* spriteOff = nullptr;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Redraw();

    std::shared_ptr<EventNumber<bool>> m_vibrate;
    int m_listener = 0;
};
