/*
 * Flips the shared vibration setting and mirrors it in the image. OnClick only changes the value;
 * the listener added in OnEnable does the redraw, so changes made elsewhere show up too.
 */
#include "screens/layout/ButtonSwitchVibrate.h"

#include "core/state/GameData.h"

void ButtonSwitchVibrate::OnClick()
{
    const auto vibrate = GameData::VibrateOn();
    vibrate->SetValue(!vibrate->Value());
}

void ButtonSwitchVibrate::Redraw()
{
    if (engine::UiImage* target = image.Get())
        target->SetSprite(GameData::VibrateOn()->Value() ? spriteOn : spriteOff);
}

void ButtonSwitchVibrate::OnEnable()
{
    m_vibrate = GameData::VibrateOn();
    m_listener = m_vibrate->AddOnValueChanged([this] { Redraw(); });
    // The value may have changed while the button was disabled and not listening.
    Redraw();
}

void ButtonSwitchVibrate::OnDisable()
{
    // The listener captures this, so it has to go before the button does. It is removed from the
    // same object it was added to, which m_vibrate keeps alive until then.
    if (m_vibrate)
        m_vibrate->RemoveOnValueChanged(m_listener);
    m_vibrate.reset();
}

void ButtonSwitchVibrate::RegisterFields(engine::TypeBuilder<ButtonSwitchVibrate>& t)
{
    t.Field("image", &ButtonSwitchVibrate::image);
    t.Field("spriteOn", &ButtonSwitchVibrate::spriteOn);
    t.Field("spriteOff", &ButtonSwitchVibrate::spriteOff);
    t.Method("OnClick", &ButtonSwitchVibrate::OnClick);
}
