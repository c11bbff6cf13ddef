/*
 * Builds textures from existing ones, either by copying pixels in memory or by drawing through a
 * temporary render target. CloneTexture picks the route, and CreateBlurTexture blurs its result in
 * place. TrimTexture and ScaleTextureContent read the pixels into memory, compute a second array
 * indexed as x + y * width, and upload it to a texture from Make.
 */
#include "toolkit/components/TextureUtils.h"

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/object/Ref.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "toolkit/collections/Array2D.h"
#include "toolkit/collections/ArrayUtils.h"
#include "toolkit/components/TextureBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace TamselExtra
{
namespace
{
// An empty callback, or one that returns null, falls back to a plain RGBA texture.
engine::Texture2D* Make(int w, int h, const TextureUtils::Creation& creation)
{
    if (creation)
        if (engine::Texture2D* t = creation(w, h))
            return t;
    return engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA8);
}
} // namespace

engine::Texture2D* TextureUtils::ClearTexture()
{
    // One texture is shared by all calls, so a change made by one caller shows for the others; it
    // is made again if the reference has become empty.
    static engine::Ref<engine::Texture2D> clear;
    if (!clear)
        clear = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA8); // made transparent black
    return clear.Get();
}

engine::Texture2D* TextureUtils::CloneTexture(engine::Texture2D* tex, float sizeScale, bool forceReadable)
{
    if (!engine::IsAlive(tex))
        return nullptr;
    // Tested before sizeScale is looked at, so a readable source is copied at full size whatever
    // scale is asked for.
    if (tex->IsReadable())
        return engine::Texture2D::Copy(*tex);
    if (sizeScale == 1.f && !forceReadable)
    {
        // The raw bytes are laid out for the source's size and format, so the copy takes both.
        engine::Texture2D* copy = engine::Texture2D::Create(tex->Width(), tex->Height(), tex->Format());
        copy->LoadRawTextureData({tex->RawData(), tex->RawSize()});
        copy->Apply();
        return copy;
    }
    int w = tex->Width(), h = tex->Height();
    if (sizeScale != 1.f)
    {
        w = static_cast<int>(std::floor(static_cast<float>(w) * sizeScale));
        h = static_cast<int>(std::floor(static_cast<float>(h) * sizeScale));
    }
    // Flooring can give 0, as for 3 pixels at a scale of 0.25, and a texture needs at least one
    // pixel each way.
    w = std::max(1, w);
    h = std::max(1, h);
    engine::Texture2D* result = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA8, true);
    // The active target is shared state: it is saved here and put back before the temporary one is
    // released.
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(w, h, 0);
    const engine::FilterMode filter = tex->GetFilterMode();
    // The filter mode belongs to the caller's texture, so it is changed for the draw alone and
    // then restored.
    tex->SetFilterMode(engine::FilterMode::Trilinear);
    engine::Graphics::Blit(tex, rt);
    tex->SetFilterMode(filter);
    // ReadPixels reads from the active render target, so rt must be active first.
    engine::RenderTexture::SetActive(rt);
    result->ReadPixels(engine::Rect(0.f, 0.f, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    result->Apply();
    engine::RenderTexture::SetActive(previous);
    engine::RenderTexture::ReleaseTemporary(rt);
    return result;
}

engine::Texture2D* TextureUtils::CreateBlurTexture(engine::Texture2D* from, int radius, int iterations,
                                                   float sizeScale)
{
    engine::Texture2D* copy = CloneTexture(from, sizeScale, false);
    // FastBlur returns at once when the copy is null, so a missing source gives null here too.
    TextureBlur::FastBlur(copy, radius, iterations);
    return copy;
}

engine::Texture2D* TextureUtils::TrimTexture(engine::Texture2D* tex, const Creation& creation)
{
    if (!engine::IsAlive(tex))
        return nullptr;
    const int w = tex->Width(), h = tex->Height();
    const std::vector<engine::Color32> pixels = tex->GetPixels32();
    // The box starts inside out, so the first visible pixel sets all four edges, and x1 stays -1
    // if there is none.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w)].a > 0)
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return nullptr;
    // Both edges are inclusive: visible columns 2 to 5 give a width of 5 - 2 + 1 = 4.
    const int tw = x1 - x0 + 1, th = y1 - y0 + 1;
    engine::Texture2D* out = Make(tw, th, creation);
    std::vector<engine::Color32> box(static_cast<size_t>(tw) * static_cast<size_t>(th));
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            box[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(tw)] =
                pixels[static_cast<size_t>(x + x0) + static_cast<size_t>(y + y0) * static_cast<size_t>(w)];
    out->SetPixels32(box);
    out->Apply();
    return out;
}

engine::Texture2D* TextureUtils::ScaleTextureContent(engine::Texture2D* tex, float scale,
                                                     std::optional<engine::Vector2> normPivot,
                                                     std::optional<engine::Color> defaultColor,
                                                     const Creation& creation)
{
    if (!engine::IsAlive(tex))
        return nullptr;
    const int w = tex->Width(), h = tex->Height();
    const std::vector<engine::Color32> pixels = tex->GetPixels32();
    Array2D<engine::Color32> source(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            source(x, y) = pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w)];
    const engine::Color32 fill(defaultColor.value_or(engine::Color(0, 0, 0, 0)));
    const Array2D<engine::Color32> scaled = ArrayUtils::Scale2DContent(source, scale, normPivot, fill);
    // The source's own size is asked for whatever the scale, matching the w * h pixels uploaded
    // below.
    engine::Texture2D* out = Make(w, h, creation);
    std::vector<engine::Color32> result(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            result[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w)] = scaled(x, y);
    out->SetPixels32(result);
    out->Apply();
    return out;
}

} // namespace TamselExtra
