#include "screens/hud/TextFormatView.h"

#include "engine/core/Text.h"

std::string TextFormatView::SetString(const std::vector<std::string>& inputs)
{
    std::string text = format;
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        const std::string place = "{" + engine::ToText(static_cast<unsigned long long>(i)) + "}";
        // Searching on after each inserted input, so an input that holds a place is kept as written.
        for (size_t at = text.find(place); at != std::string::npos;
             at = text.find(place, at + inputs[i].size()))
            text.replace(at, place.size(), inputs[i]);
    }
    if (engine::Text* label = textView.Get())
        label->SetText(text);
    return text;
}

void TextFormatView::RegisterFields(engine::TypeBuilder<TextFormatView>& t)
{
    t.Field("format", &TextFormatView::format);
    t.Field("textView", &TextFormatView::textView);
}
