/*
 * Registers the setters' members by name: the template switch and OverrideSet on the shared void
 * base, the text reference on TextSetter itself.
 */
#include "toolkit/components/TextSetter.h"

#include "engine/content/TypeBuilder.h"

namespace TamselExtra
{

void AbstractTextSetter<void>::RegisterFields(engine::TypeBuilder<AbstractTextSetter<void>>& t)
{
    t.Field("replaceTemplate", &AbstractTextSetter<void>::replaceTemplate);
    t.Method("OverrideSet", &AbstractTextSetter<void>::OverrideSet);
}

void TextSetter::RegisterFields(engine::TypeBuilder<TextSetter>& t)
{
    t.Field("text", &TextSetter::text);
}

} // namespace TamselExtra
