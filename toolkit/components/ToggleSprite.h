#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
class Sprite;
class UiImage;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// Swaps an image between an on and an off sprite.
class ToggleSprite : public engine::Component
{
  public:
    engine::Ref<engine::UiImage> image;
    engine::Ref<engine::Sprite> spriteOn;
    engine::Ref<engine::Sprite> spriteOff;

    /// spriteOn when on, else spriteOff; nothing without an image.
    void UpdateSprite(bool on);

    static void RegisterFields(engine::TypeBuilder<ToggleSprite>& t);
};

} // namespace TamselExtra
