/*
 * Pushes one font and style onto the texts beneath an object. It runs only when Replace is called,
 * so texts added later keep their own until the next call.
 */
#include "core/ui/FontReplace.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Font.h"

void FontReplace::RegisterFields(engine::TypeBuilder<FontReplace>& t)
{
    t.Field("font", &FontReplace::font);
    t.Field("style", &FontReplace::style);
    t.Method("Replace", &FontReplace::Replace);
}

void FontReplace::Replace()
{
    for (engine::Text* text : GetSceneObject()->GetComponentsInChildren<engine::Text>(true))
    {
        text->SetFont(font);
        text->SetFontStyle(style);
    }
}
