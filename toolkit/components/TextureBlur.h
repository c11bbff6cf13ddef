#pragma once

#include "engine/math/Color32.h"

#include <span>

namespace engine
{
class Texture2D;
}

namespace TamselExtra
{

/// An in-place box smear of a texture's pixels (later positions average pixels already rewritten).
class TextureBlur
{
  public:
    TextureBlur() = delete;

    /// `iterations` times one horizontal and one vertical Blur pass of `radius`, then an upload.
    static void FastBlur(engine::Texture2D* tex, int radius, int iterations);
    /// One pass over h rows of w pixels, along the rows (horizontal) or the columns; a blur size of 0
    /// or less changes nothing.
    static void Blur(std::span<engine::Color32> pixels, int w, int h, int blurSize, bool horizontal);
};

} // namespace TamselExtra
