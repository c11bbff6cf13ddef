/*
 * Loads font faces through FreeType on first use and renders glyphs, as they are asked for, into
 * one atlas texture per font. GetGlyph looks in the cache, renders on a miss and packs the bitmap
 * into rows from a moving pen. When the atlas is full or its texture is lost, the glyph cache is
 * emptied and the generation goes up, which tells texts that their stored texture coordinates are
 * stale. Line metrics are cached apart from the glyphs and survive that.
 */
#include "engine/ui/Font.h"

#include "engine/content/Content.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/render/Texture2D.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

namespace engine
{
namespace
{

constexpr int AtlasSize = 1024;
constexpr int Padding = 1; // a clear texel between glyphs keeps bilinear sampling from bleeding

FT_Library Library()
{
    // Started once; a failure is kept as null, so the error is logged a single time.
    static FT_Library library = []
    {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
        {
            Console::LogError("Font: the font library could not start; text is not drawn");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

std::string Resolve(const std::string& file)
{
    if (file.empty() || std::filesystem::path(file).is_absolute())
        return file;
    return Content::PathOf(file);
}

// Returns the pointer by reference so that callers can replace it.
Font*& DefaultFont()
{
    static Font* font = nullptr;
    return font;
}

} // namespace

struct Font::Faces
{
    // Set before loading, so an unreadable file is not opened and reported again on every call.
    bool tried = false;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
    std::map<std::tuple<uint32_t, int, bool>, Glyph> glyphs;
    std::map<int, std::pair<float, float>> metrics; // pixel size -> (line height, ascent)
    // The pen is the corner where the next glyph goes; rowHeight is the tallest glyph in the
    // current row so far.
    int penX = Padding;
    int penY = Padding;
    int rowHeight = 0;

    ~Faces()
    {
        if (regular)
            FT_Done_Face(regular);
        if (bold)
            FT_Done_Face(bold);
    }
};

void Font::RegisterFields(TypeBuilder<Font>& t)
{
    t.Field("m_file", &Font::m_file);
    t.Field("m_boldFile", &Font::m_boldFile);
}

Font::Font() : m_faces(std::make_unique<Faces>()) {}

Font::~Font()
{
    // Without this, Default would test a pointer to a destroyed font.
    if (DefaultFont() == this)
        DefaultFont() = nullptr;
    // The font owns its atlas and takes it down with it.
    if (Texture2D* atlas = m_atlas.Get())
        Object::DestroyImmediate(atlas);
}

Font* Font::Default()
{
    if (!engine::IsAlive(DefaultFont()))
    {
        DefaultFont() = new Font();
        DefaultFont()->SetName("DejaVuSans");
    }
    return DefaultFont();
}

void Font::ResetDefault()
{
    if (engine::IsAlive(DefaultFont()))
        Object::DestroyImmediate(DefaultFont());
    DefaultFont() = nullptr;
}

Font* Font::Create(const std::string& file, const std::string& boldFile)
{
    auto* font = new Font();
    font->m_file = file;
    font->m_boldFile = boldFile;
    font->SetName(std::filesystem::path(file).stem().string());
    return font;
}

void Font::EnsureLoaded()
{
    Faces& f = *m_faces;
    if (f.tried)
        return;
    f.tried = true;
    FT_Library lib = Library();
    if (!lib)
        return;
    const std::string path = Resolve(m_file);
    // Without a regular face the bold one is not tried either, so such a font draws nothing.
    if (FT_New_Face(lib, path.c_str(), 0, &f.regular) != 0)
    {
        f.regular = nullptr;
        Console::LogError("Font: cannot read '" + path + "'; text in this font is not drawn");
        return;
    }
    if (!m_boldFile.empty())
    {
        const std::string boldPath = Resolve(m_boldFile);
        if (FT_New_Face(lib, boldPath.c_str(), 0, &f.bold) != 0)
        {
            f.bold = nullptr;
            Console::LogWarning("Font: cannot read the bold face '" + boldPath +
                                "'; bold uses the regular face");
        }
    }
}

bool Font::IsLoaded()
{
    EnsureLoaded();
    return m_faces->regular != nullptr;
}

Texture2D* Font::Atlas()
{
    if (!m_atlas)
    {
        // A renderer reset destroys every texture: the glyphs it held must be rendered again.
        m_faces->glyphs.clear();
        m_faces->penX = m_faces->penY = Padding;
        m_faces->rowHeight = 0;
        ++m_generation;
        Texture2D* tex = Texture2D::Create(AtlasSize, AtlasSize);
        tex->SetName("FontAtlas");
        tex->SetWrapMode(WrapMode::Clamp);
        // White texels: vertex colours tint glyphs, alpha carries the coverage.
        tex->Fill(Color32(255, 255, 255, 0));
        m_atlas = tex;
    }
    return m_atlas.Get();
}

void Font::ClearAtlas()
{
    // Keeps the texture object and wipes its contents. References returned by GetGlyph die here
    // with the cache.
    Texture2D* tex = Atlas();
    tex->Fill(Color32(255, 255, 255, 0));
    m_faces->glyphs.clear();
    m_faces->penX = m_faces->penY = Padding;
    m_faces->rowHeight = 0;
    ++m_generation;
}

float Font::LineHeight(int pixelSize)
{
    EnsureLoaded();
    pixelSize = std::max(pixelSize, 1);
    auto it = m_faces->metrics.find(pixelSize);
    if (it == m_faces->metrics.end())
    {
        std::pair<float, float> m{static_cast<float>(pixelSize) * 1.16f,
                                  static_cast<float>(pixelSize) * 0.93f};
        // FreeType gives these in 64ths of a pixel, so a height of 1216 is 19 pixels.
        if (FT_Face face = m_faces->regular;
            face && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0)
            m = {static_cast<float>(face->size->metrics.height) / 64.f,
                 static_cast<float>(face->size->metrics.ascender) / 64.f};
        it = m_faces->metrics.emplace(pixelSize, m).first;
    }
    return it->second.first;
}

float Font::Ascent(int pixelSize)
{
    // Called for its side effect: it fills the cache entry read on the next line, under the same
    // size of at least 1.
    LineHeight(pixelSize);
    return m_faces->metrics[std::max(pixelSize, 1)].second;
}

const Font::Glyph& Font::GetGlyph(uint32_t codePoint, int pixelSize, bool bold)
{
    static const Glyph empty;
    EnsureLoaded();
    // Must come before the cache lookup, because Atlas empties the cache when the texture is gone.
    Texture2D* atlas = Atlas();
    Faces& f = *m_faces;
    // Sizes above 256 get the glyph rendered at 256.
    pixelSize = std::clamp(pixelSize, 1, 256);
    const auto key = std::make_tuple(codePoint, pixelSize, bold);
    if (auto it = f.glyphs.find(key); it != f.glyphs.end())
        return it->second;
    FT_Face face = bold && f.bold ? f.bold : f.regular;
    // A failed glyph is cached as empty, so it is not tried again until the cache is cleared.
    if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0)
        return f.glyphs.emplace(key, empty).first->second;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bmp = slot->bitmap;
    Glyph g;
    g.width = static_cast<int>(bmp.width);
    g.height = static_cast<int>(bmp.rows);
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    g.advance = static_cast<float>(slot->advance.x) / 64.f;
    // A glyph without a bitmap, such as a space, or one too large for the atlas skips the packing
    // but keeps its advance.
    if (g.width > 0 && g.height > 0 && g.width + 2 * Padding <= AtlasSize &&
        g.height + 2 * Padding <= AtlasSize)
    {
        // With the pen at 1000, a glyph 30 wide would reach 1031 with its padding, past 1024, so
        // it opens a new row above the tallest glyph of this one.
        if (f.penX + g.width + Padding > AtlasSize)
        {
            f.penX = Padding;
            f.penY += f.rowHeight + Padding;
            f.rowHeight = 0;
        }
        if (f.penY + g.height + Padding > AtlasSize)
        {
            // Full: start over; texts notice the new generation and ask again.
            ClearAtlas();
            // This ends after one more call: the size check above ensures that the glyph fits an
            // empty atlas.
            return GetGlyph(codePoint, pixelSize, bold);
        }
        uint8_t* texels = atlas->RawData();
        for (int row = 0; row < g.height; ++row)
        {
            // Bitmap rows run top down; texture rows bottom up.
            const int ty = f.penY + (g.height - 1 - row);
            const uint8_t* src = bmp.buffer + row * bmp.pitch;
            // Four bytes per texel with alpha last: column 5 of row 2 is byte (2 * 1024 + 5) * 4 +
            // 3 = 8215.
            for (int col = 0; col < g.width; ++col)
                texels[(static_cast<size_t>(ty) * AtlasSize + static_cast<size_t>(f.penX + col)) * 4 + 3] =
                    src[col];
        }
        const float inv = 1.f / static_cast<float>(AtlasSize);
        g.uv = Rect(static_cast<float>(f.penX) * inv, static_cast<float>(f.penY) * inv,
                    static_cast<float>(g.width) * inv, static_cast<float>(g.height) * inv);
        f.penX += g.width + Padding;
        f.rowHeight = std::max(f.rowHeight, g.height);
    }
    else
    {
        g.width = g.height = 0;
    }
    return f.glyphs.emplace(key, g).first->second;
}

} // namespace engine
