/*
 * Renders a sprite into an offscreen target, reads the pixels back into a texture and saves them
 * as PNG. Capture wraps Draw so that the active target is released and standard exceptions surface
 * as CaptureError. The two image buffers are static and shared, so successive captures reuse them
 * and overwrite their content.
 */
#include "core/tools/SpriteCapture.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <fstream>

engine::Ref<engine::Texture2D> SpriteCapture::texture;
engine::Ref<engine::RenderTexture> SpriteCapture::renderTexture;

namespace
{
void Draw(const engine::Sprite& sprite, const std::string& path)
{
    using engine::RenderTexture;
    // Both buffers are made together if either is gone, so they match in size.
    if (!SpriteCapture::texture || !SpriteCapture::renderTexture)
    {
        SpriteCapture::texture = engine::Texture2D::Create(SpriteCapture::Width, SpriteCapture::Height,
                                                           engine::TextureFormat::RGB8);
        SpriteCapture::renderTexture = RenderTexture::Create(SpriteCapture::Width, SpriteCapture::Height, 16);
    }
    RenderTexture* target = SpriteCapture::renderTexture.Get();
    // The target must be active before the read-back below, because ReadPixels is not told which
    // target to read.
    RenderTexture::SetActive(target);
    target->Clear(false, true, engine::Color(1.f, 1.f, 1.f, 0.f));

    engine::Texture2D* source = sprite.GetTexture();
    if (!source)
        throw std::runtime_error("the sprite has no texture");
    // Dividing by the texture size turns pixels into fractions: a 100x50 rectangle at (200, 25) in
    // a 400x200 texture gives scale (0.25, 0.25) and offset (0.5, 0.125).
    const engine::Rect& r = sprite.GetRect();
    const float w = static_cast<float>(source->Width());
    const float h = static_cast<float>(source->Height());
    engine::Material* material = engine::Material::Create("Unlit/Texture");
    // Scale and offset pick the sprite's rectangle out of the (atlas) texture.
    material->SetVector("_MainTex_ST", engine::Vector4(r.width / w, r.height / h, r.x / w, r.y / h));
    engine::Graphics::Blit(source, target, material);
    engine::Object::Destroy(material);

    SpriteCapture::texture->ReadPixels(
        {0.f, 0.f, static_cast<float>(SpriteCapture::Width), static_cast<float>(SpriteCapture::Height)}, 0,
        0);
    SpriteCapture::texture->Apply();
    const std::vector<uint8_t> png = SpriteCapture::texture->EncodeToPng();
    // Opening truncates the file, so it comes after drawing and encoding: an earlier failure
    // leaves an existing file untouched.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("can't open " + path);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file)
        throw std::runtime_error("can't write " + path);
}
} // namespace

void SpriteCapture::Capture(const engine::Sprite& sprite, const std::string& path)
{
    try
    {
        Draw(sprite, path);
        engine::RenderTexture::SetActive(nullptr);
    }
    catch (const std::exception& e)
    {
        // Draw can throw after activating the target, so the reset is repeated here, before the
        // error is logged and rethrown under the other type.
        engine::RenderTexture::SetActive(nullptr);
        engine::Console::LogError(engine::Format("Failed to capture image {0}", e.what()));
        throw CaptureError(e.what());
    }
}
