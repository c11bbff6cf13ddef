#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <optional>

namespace engine
{
class Texture2D;
}

namespace TamselExtra
{

/// Copying, scaling, blurring, trimming and rescaling textures. Each result is a new texture the
/// caller owns; a missing input gives none.
class TextureUtils
{
  public:
    /// Makes a new texture of (width, height) in place of a plain RGBA texture without mipmaps.
    using Creation = std::function<engine::Texture2D*(int width, int height)>;

    TextureUtils() = delete;

    /// A 1 x 1 RGBA texture of transparent black, made on first use.
    static engine::Texture2D* ClearTexture();

    /// A readable texture is duplicated unchanged; else an unscaled copy takes the raw data; else
    /// (scaled or forced readable) the texture is drawn into a render target of the scaled size with
    /// trilinear filtering and read back into a new RGBA texture with mipmaps.
    static engine::Texture2D* CloneTexture(engine::Texture2D* tex, float sizeScale = 1.f,
                                           bool forceReadable = false);
    /// CloneTexture, then FastBlur of the copy.
    static engine::Texture2D* CreateBlurTexture(engine::Texture2D* from, int radius, int iterations,
                                                float sizeScale = 1.f);
    /// The box of every pixel with alpha above 0 as a new texture; none when there is no such pixel.
    static engine::Texture2D* TrimTexture(engine::Texture2D* tex, const Creation& creation = nullptr);
    /// The content scaled by `scale` about the normalised pivot (the centre when none), uncovered
    /// areas in defaultColor (transparent black when none), in a texture of the same size.
    static engine::Texture2D* ScaleTextureContent(engine::Texture2D* tex, float scale,
                                                  std::optional<engine::Vector2> normPivot = std::nullopt,
                                                  std::optional<engine::Color> defaultColor = std::nullopt,
                                                  const Creation& creation = nullptr);
};

} // namespace TamselExtra
