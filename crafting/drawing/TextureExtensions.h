#pragma once

namespace engine
{
class Texture;
class Texture2D;
} // namespace engine

namespace Brenwick::Extensions
{

/// Pixel counts of any texture (render textures included) through a readable copy.
class TextureExtensions
{
  public:
    /// Red at or below this counts as clean.
    static constexpr float TransparentLevel = 0.01f;

    /// A readable RGBA copy of the texture at its size, made through a temporary render target; the
    /// caller owns it (Object::DestroyImmediate). Null for a null texture.
    static engine::Texture2D* ToTexture2D(engine::Texture* texture);
    /// Pixels whose red is above 0 (0 for a null texture).
    static int GetOpaquePixels(engine::Texture* texture);
    /// Pixels whose red is at most TransparentLevel (0 for a null texture).
    static int GetTransparentPixels(engine::Texture* texture);
};

} // namespace Brenwick::Extensions
