/*
 * Builds up the text of a component on the same object piece by piece; without a text component,
 * calls do nothing.
 */
#include "core/ui/TextConcat.h"

#include "core/binding/DataConverter.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Text.h"
#include "engine/ui/Text.h"

void TextConcat::RegisterFields(engine::TypeBuilder<TextConcat>& t)
{
    t.Field("separator", &TextConcat::separator);
    t.Method("Clear", &TextConcat::Clear);
    t.Method("Append", &TextConcat::Append);
}

engine::Text* TextConcat::Text()
{
    // Looked up on first use, and again whenever the held reference is empty.
    if (!m_text)
        m_text = GetComponent<engine::Text>();
    return m_text.Get();
}

void TextConcat::Clear(const engine::Value& data)
{
    if (engine::Text* text = Text())
        text->SetText(engine::Format("{0}", DataConverter::TextOf(data)));
}

void TextConcat::Append(const engine::Value& data)
{
    engine::Text* text = Text();
    if (!text)
        return;
    const std::string& current = text->GetText();
    // The separator goes only between pieces: with ", " as separator, "a" then "b" gives "a, b",
    // while an empty text gets just "b".
    text->SetText(
        engine::Format("{0}{1}{2}", current, current.empty() ? "" : separator, DataConverter::TextOf(data)));
}
