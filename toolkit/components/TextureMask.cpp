/*
 * Keeps a float coverage per pixel beside an 8-bit pixel buffer and a texture, and reports how
 * much of the countable area is covered. A painter passes a callback to Modify and calls Mask on
 * the span it receives, which changes coverage and buffer together; the texture follows at the
 * next upload. Running totals are adjusted with each change, so the ratios need no scan of the
 * pixels.
 */
#include "toolkit/components/TextureMask.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace TamselExtra
{

TextureMask::TextureMask(int size, float maxRatio, engine::Color clear)
    : TextureMask(size, size, size * size, maxRatio, clear)
{
}

TextureMask::TextureMask(int w, int h, int l, float maxRatio, engine::Color clear)
    : width(w), height(h), length(l), clearColor(clear), fullMaskThreshold(maxRatio)
{
    tex = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA8);
    // The buffer takes the texture's own dimensions while the coverage takes l entries, so the two
    // may differ in length and an index has to be checked against both.
    m_pixels.assign(static_cast<size_t>(tex->Width()) * static_cast<size_t>(tex->Height()),
                    engine::Color32(clearColor));
    Apply();
    masked.assign(static_cast<size_t>(std::max(0, l)), 0.f);
}

void TextureMask::Reset()
{
    std::fill(m_pixels.begin(), m_pixels.end(), engine::Color32(clearColor));
    Apply();
    std::fill(masked.begin(), masked.end(), 0.f);
    cachedMaskedCount = 0.f;
    freeMaskCount = 0.f;
    dirty = true;
}

bool TextureMask::GetIndex(int x, int y, int& i) const
{
    // i is written even when the answer is false, so callers must test the result before using it.
    i = y * width + x;
    return x >= 0 && x < width && y >= 0 && y < height && i >= 0 && i < length;
}

bool TextureMask::CheckIndex(int i, const char* what) const
{
    if (i >= 0 && static_cast<size_t>(i) < masked.size() && static_cast<size_t>(i) < m_pixels.size())
        return true;
    engine::Console::LogError(
        engine::Format("TextureMask.{0}: index {1} is outside the mask ({2} entries, {3} "
                       "pixels)",
                       what, i, masked.size(), m_pixels.size()));
    return false;
}

void TextureMask::Mask(Pixels pixels, int i, float m, MaskOperation op)
{
    // The coverage and the buffer may differ in length: both must hold the index.
    if (i < 0 || static_cast<size_t>(i) >= masked.size() || static_cast<size_t>(i) >= pixels.size())
    {
        engine::Console::LogError(
            engine::Format("TextureMask.Mask: index {0} is outside the mask ({1} entries, {2} pixels)", i,
                           masked.size(), pixels.size()));
        return;
    }
    const float v = masked[static_cast<size_t>(i)];
    float a = m;
    switch (op)
    {
    case MaskOperation::Shift:
        a = v + m;
        break;
    case MaskOperation::Max:
        a = std::max(m, v);
        break;
    case MaskOperation::Min:
        a = std::min(m, v);
        break;
    case MaskOperation::Set:
        break;
    }
    a = std::clamp(a, 0.f, 1.f);
    // A coverage of 0.5 gives floor(127.5) = 127, in both red and alpha.
    const auto channel = static_cast<uint8_t>(std::floor(255.f * a));
    pixels[static_cast<size_t>(i)] = engine::Color32(channel, MaskedColor.g, MaskedColor.b, channel);
    // Adding the difference keeps the total in step with the coverage: raising 0.3 to 0.5 adds
    // 0.2, and setting 0.5 again adds 0.
    cachedMaskedCount += a - v;
    masked[static_cast<size_t>(i)] = a;
}

void TextureMask::Modify(const std::function<void(Pixels)>& mod, bool apply)
{
    if (mod)
        mod(Pixels(m_pixels));
    if (apply)
        Apply();
    else
        dirty = true;
}

void TextureMask::Apply()
{
    if (engine::Texture2D* t = tex.Get())
    {
        t->SetPixels32(m_pixels);
        t->Apply();
    }
}

bool TextureMask::TryApply()
{
    if (!dirty)
        return false;
    dirty = false;
    Apply();
    return true;
}

void TextureMask::SetFreeMasked(int i)
{
    if (!CheckIndex(i, "SetFreeMasked"))
        return;
    float& v = masked[static_cast<size_t>(i)];
    // Both totals grow by the part not yet covered, so it cancels out of the numerator in
    // maskedRatio; a second call on the same pixel adds 0.
    cachedMaskedCount += 1.f - v;
    freeMaskCount += 1.f - v;
    v = 1.f;
}

float TextureMask::GetMask(int i) const
{
    if (!CheckIndex(i, "GetMask"))
        return 0.f;
    return masked[static_cast<size_t>(i)];
}

float TextureMask::maskedRatio() const
{
    if (length <= 0)
        return 0.f;
    const float l = static_cast<float>(length);
    if (freeMaskCount == l)
        return 1.f;
    // With length 100, 20 pixels free and 40 others fully painted, this is (60 - 20) / (100 - 20)
    // = 0.5.
    return std::clamp((cachedMaskedCount - freeMaskCount) / (l - freeMaskCount), 0.f, 1.f);
}

float TextureMask::fullMaskedRatio() const
{
    if (fullMaskThreshold == 0.f)
        return 1.f;
    // Progress towards the threshold: a ratio of 0.4 against 0.8 gives 0.5.
    return std::clamp(maskedRatio() / fullMaskThreshold, 0.f, 1.f);
}

bool TextureMask::fullyMasked() const
{
    return maskedRatio() >= fullMaskThreshold;
}

void TextureMask::Destroy()
{
    if (engine::Texture2D* t = tex.Get())
        engine::Object::DestroyImmediate(t);
    // With the reference cleared, a later Apply finds no texture and does nothing.
    tex = nullptr;
}

} // namespace TamselExtra
