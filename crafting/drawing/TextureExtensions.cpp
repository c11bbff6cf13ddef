/*
 * Counts texels by their red channel for textures the CPU may not be able to read directly. The
 * texture is drawn into a temporary target, read back into a new Texture2D, and its bytes are
 * tested one by one. Each count makes and destroys a full copy, so the cost grows with texture
 * size: 256 x 256 means 65536 tests on top of the readback.
 */
#include "crafting/drawing/TextureExtensions.h"

#include "engine/math/Rect.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <cstdint>

namespace Brenwick::Extensions
{
namespace
{
// Counts the copy's texels whose red byte passes, then frees the copy.
template <typename Test> int CountRed(engine::Texture* texture, Test test)
{
    engine::Texture2D* copy = TextureExtensions::ToTexture2D(texture);
    if (!copy)
        return 0;
    const uint8_t* data = copy->RawData();
    const size_t count = static_cast<size_t>(copy->Width()) * static_cast<size_t>(copy->Height());
    int n = 0;
    // The RGBA8 format takes four bytes per texel with red first, so texel i has its red at i * 4.
    for (size_t i = 0; i < count; ++i)
        if (test(data[i * 4]))
            ++n;
    // The copy belongs to this function, and repeated measurements would pile up copies if it were
    // not destroyed here.
    engine::Object::DestroyImmediate(copy);
    return n;
}
} // namespace

engine::Texture2D* TextureExtensions::ToTexture2D(engine::Texture* texture)
{
    if (!texture)
        return nullptr;
    const int width = texture->Width(), height = texture->Height();
    engine::RenderTexture* target = engine::RenderTexture::GetTemporary(width, height, 32);
    engine::Graphics::Blit(texture, target);
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    // ReadPixels takes its data from the active render target, so the temporary one must be active
    // before the copy is filled.
    engine::RenderTexture::SetActive(target);
    engine::Texture2D* copy = engine::Texture2D::Create(width, height, engine::TextureFormat::RGBA8, false);
    copy->ReadPixels(engine::Rect(0.f, 0.f, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    copy->Apply();
    engine::RenderTexture::SetActive(previous);
    engine::RenderTexture::ReleaseTemporary(target);
    return copy;
}

int TextureExtensions::GetOpaquePixels(engine::Texture* texture)
{
    // A red byte of 1 is enough to count. Bytes 1 and 2 therefore pass this test and the clean
    // test alike.
    return CountRed(texture, [](uint8_t red) { return red > 0; });
}

int TextureExtensions::GetTransparentPixels(engine::Texture* texture)
{
    // 0.01 of 255 is 2.55: bytes 0..2 are clean.
    return CountRed(texture, [](uint8_t red)
                    { return static_cast<float>(red) / 255.f <= TextureExtensions::TransparentLevel; });
}

} // namespace Brenwick::Extensions
