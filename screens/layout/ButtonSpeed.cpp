#include "screens/layout/ButtonSpeed.h"

#include "crafting/flow/GameManager.h"
#include "engine/core/Text.h"

// The speed is read back after it is set, because GameManager decides the value that results and
// the label must show that one.
void ButtonSpeed::OnClick()
{
    GameManager::SetGameSpeed(GameManager::GameSpeed() + 1.f);
    // Works on a copy, so format keeps its placeholders for the next press.
    std::string text = format;
    const std::string speed = engine::ToText(GameManager::GameSpeed());
    // Each search resumes behind the inserted speed, so inserted text is not scanned again and
    // every placeholder is replaced.
    for (size_t at = text.find(Placeholder); at != std::string::npos;
         at = text.find(Placeholder, at + speed.size()))
        text.replace(at, std::char_traits<char>::length(Placeholder), speed);
    if (engine::Text* label = textView.Get())
        label->SetText(text);
}

void ButtonSpeed::RegisterFields(engine::TypeBuilder<ButtonSpeed>& t)
{
    t.Field("textView", &ButtonSpeed::textView);
    t.Field("format", &ButtonSpeed::format);
    t.Method("OnClick", &ButtonSpeed::OnClick);
}
