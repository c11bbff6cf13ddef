#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Rect.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

class Texture2D;
template <typename T> class TypeBuilder;

/// A TrueType font (regular and bold faces) rendered on demand into one glyph atlas texture: white
/// texels whose alpha is the glyph coverage. Sizes are whole pixels. A font whose file cannot be read
/// logs one error and draws nothing (every glyph is empty, metrics stay sensible).
class Font : public Asset
{
  public:
    /// One rendered glyph at one pixel size.
    struct Glyph
    {
        /// The glyph's texels in the atlas, texture coordinates (empty for blanks).
        Rect uv;
        /// Bitmap size in pixels.
        int width = 0;
        int height = 0;
        /// Offset of the bitmap's left edge from the pen, pixels.
        int bearingX = 0;
        /// Offset of the bitmap's top edge above the baseline, pixels.
        int bearingY = 0;
        /// Pen advance, pixels.
        float advance = 0.f;
    };

    Font();
    ~Font() override;

    /// The shipped font (content "Fonts/DejaVuSans.ttf" with its bold face), made on first use; lives
    /// until Font::ResetDefault.
    static Font* Default();
    /// Drops the shipped font (tests; the content folder changed).
    static void ResetDefault();
    /// A font from TrueType files, paths relative to the content folder (or absolute).
    static Font* Create(const std::string& file, const std::string& boldFile = "");

    /// True when the regular face was read.
    bool IsLoaded();
    /// A glyph of a code point at a pixel size (a missing code point gives the font's replacement glyph).
    const Glyph& GetGlyph(uint32_t codePoint, int pixelSize, bool bold);
    /// Distance between baselines at a pixel size, pixels.
    float LineHeight(int pixelSize);
    /// Height of the tallest glyph part above the baseline, pixels.
    float Ascent(int pixelSize);
    /// The atlas texture (made on first use; never null after a glyph was asked for).
    Texture2D* Atlas();
    /// Bumps whenever the atlas was cleared (full, or destroyed by a renderer reset): glyphs asked for
    /// before must be asked for again.
    uint32_t AtlasGeneration() const { return m_generation; }

    static void RegisterFields(TypeBuilder<Font>& t);

  private:
    struct Faces;
    void EnsureLoaded();
    void ClearAtlas();

    std::string m_file = "Fonts/DejaVuSans.ttf";
    std::string m_boldFile = "Fonts/DejaVuSans-Bold.ttf";
    std::unique_ptr<Faces> m_faces;
    Ref<Texture2D> m_atlas;
    uint32_t m_generation = 1;
};

} // namespace engine
