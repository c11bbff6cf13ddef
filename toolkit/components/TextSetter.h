#pragma once

#include "engine/ui/Text.h"
#include "toolkit/components/AbstractTextSetter.h"

namespace TamselExtra
{

/// Writes into the interface layer's text element.
class TextSetter : public AbstractTextSetter<engine::Text>
{
  public:
    static void RegisterFields(engine::TypeBuilder<TextSetter>& t);
};

/// The text-rendering component's setter: the runtime has one text component, so this is a kind of
/// TextSetter kept for content that names it.
class TextSetter_TMP : public TextSetter
{
};

/// The 3D text mesh's setter: the runtime has no separate 3D text mesh, so this writes into the same
/// text component.
class TextSetter_TextMesh : public TextSetter
{
};

} // namespace TamselExtra
