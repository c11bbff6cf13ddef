/*
 * Builds a pattern's shop icon by filling the avatar picture from the pattern picture. The result
 * goes into cachedAvatar, so later calls return it without reading the textures again; if no icon
 * comes out, the next call tries again.
 */
#include "screens/shop/PatternData.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/render/Texture2D.h"

#include <vector>

engine::Sprite* PatternData::Avatar()
{
    if (engine::Sprite* cached = cachedAvatar.Get())
        return cached;
    const engine::Sprite* pattern = sprite.Get();
    const engine::Texture2D* texture = pattern ? pattern->GetTexture() : nullptr;
    const std::vector<engine::Color> pixels = texture ? texture->GetPixels() : std::vector<engine::Color>();
    const size_t iconPixels = [this]
    {
        const engine::Sprite* icon = avatar.Get();
        const engine::Texture2D* iconTexture = icon ? icon->GetTexture() : nullptr;
        // The cast makes the product a size_t; a 128 x 128 icon gives 16384.
        return iconTexture ? static_cast<size_t>(iconTexture->Width()) * iconTexture->Height() : size_t{0};
    }();
    // A pattern smaller than its icon would be read past its end: the pixels it lacks stay clear.
    if (pixels.size() < iconPixels)
        engine::Console::LogError(engine::Format(
            "Pattern {0}: its picture has {1} pixels, fewer than its icon's {2}; the rest stays clear", Id(),
            pixels.size(), iconPixels));
    // With 4096 pattern pixels and 16384 icon pixels, indices 0 to 4095 take the pattern and the
    // rest get the clear colour.
    cachedAvatar = MakeFilledIcon(
        [&pixels](size_t index) {
            return index < pixels.size() ? pixels[index] : engine::Color{0, 0, 0, 0};
        });
    return cachedAvatar.Get();
}

void PatternData::RegisterFields(engine::TypeBuilder<PatternData>& t)
{
    t.Field("sprite", &PatternData::sprite);
    t.Field("cachedAvatar", &PatternData::cachedAvatar);
}
