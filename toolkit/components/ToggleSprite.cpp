/*
 * Shows one of two sprites on an interface image according to a flag; UpdateSprite is also
 * registered by name with the type builder, next to the three references it reads.
 */
#include "toolkit/components/ToggleSprite.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace TamselExtra
{

void ToggleSprite::RegisterFields(engine::TypeBuilder<ToggleSprite>& t)
{
    t.Field("image", &ToggleSprite::image);
    t.Field("spriteOn", &ToggleSprite::spriteOn);
    t.Field("spriteOff", &ToggleSprite::spriteOff);
    t.Method("UpdateSprite", &ToggleSprite::UpdateSprite);
}

void ToggleSprite::UpdateSprite(bool on)
{
    if (engine::UiImage* img = image.Get())
        img->SetSprite(on ? spriteOn.Get() : spriteOff.Get());
}

} // namespace TamselExtra
