#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiMesh.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Font;

/// Rich-text reading and line layout of Text: code points with their styles, lines broken to a width,
/// and glyph quads and link boxes in local canvas units.
class TextLayout
{
  public:
    /// One code point with the style in force where it stands.
    struct Styled
    {
        uint32_t codePoint = 0;
        bool hasColor = false;
        Color color;
        bool bold = false;
        bool italic = false;
        int size = 0;  // canvas units
        int link = -1; // index into links
    };
    /// What to lay out.
    struct Settings
    {
        Font* font = nullptr;
        int size = 14;
        bool bold = false;
        bool italic = false;
        bool rich = true;
        bool wrap = true;
        bool truncate = true;
        float lineSpacing = 1.f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float scale = 1.f; // screen pixels per canvas unit
        Color color = Color::White();
    };
    /// The result.
    struct Result
    {
        float width = 0.f;  // widest line
        float height = 0.f; // all lines
        bool fits = true;   // every line fits both ways
        std::vector<std::string> linkIds;
        std::vector<std::vector<Rect>> linkBoxes;
    };

    /// Code points of UTF-8 text with their styles (tags read when `rich`); malformed bytes become U+FFFD.
    static std::vector<Styled> Parse(std::string_view text, const Settings& settings,
                                     std::vector<std::string>& linkIds);
    /// Lays text out in `rect`; fills `mesh` with glyph quads when given.
    static Result Build(std::string_view text, const Settings& settings, const Rect& rect, UiMesh* mesh);
};

} // namespace engine
