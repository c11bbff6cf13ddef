/*
 * Lays out text in two stages, for measuring or for drawing. Parse decodes UTF-8 and resolves rich
 * text tags into a flat list of characters that each carry their own style. Build breaks that list
 * into lines, totals their sizes, decides which lines show and, when given a mesh, places a quad
 * for each visible glyph and boxes for the links. Glyphs are fetched at pixel size and their
 * measures divided by the scale, so all positions stay in the rectangle's units.
 */
#include "TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine
{
namespace
{

// Decodes one UTF-8 sequence at i, which must be inside the string. Every path moves i forward by
// at least one byte, so a caller looping to the end always finishes. Malformed input yields the
// replacement character U+FFFD instead of an error.
uint32_t NextCodePoint(std::string_view s, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80)
    {
        ++i;
        return c;
    }
    if ((c & 0xE0) == 0xC0)
        extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        extra = 3, cp = c & 0x07;
    else
    {
        ++i;
        return 0xFFFD;
    }
    // The sequence is cut off by the end of the string, so what is left becomes a single
    // replacement character.
    if (i + static_cast<size_t>(extra) >= s.size())
    {
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k)
    {
        const unsigned char n = byte(i + static_cast<size_t>(k));
        // Stop at the byte that does not continue the sequence and leave it for the next call: C3
        // 41 gives a replacement character and then 'A'.
        if ((n & 0xC0) != 0x80)
        {
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        // Each continuation byte adds six bits. E2 82 AC starts as 2, becomes 0x82 and ends as
        // 0x20AC, the euro sign.
        cp = (cp << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

std::optional<Color> NamedColor(std::string_view name)
{
    static const std::pair<const char*, Color> names[] = {
        {"white", Color::White()},     {"black", Color::Black()},    {"red", Color::Red()},
        {"green", {0.f, 0.5f, 0.f}},   {"blue", {0.f, 0.f, 1.f}},    {"yellow", {1.f, 1.f, 0.f}},
        {"orange", {1.f, 0.65f, 0.f}}, {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}},
        {"cyan", {0.f, 1.f, 1.f}},     {"magenta", {1.f, 0.f, 1.f}}};
    // Names match exactly, including case. No result makes Parse treat the colour tag as ordinary
    // text.
    for (const auto& [n, c] : names)
        if (name == n)
            return c;
    Color parsed;
    if (!name.empty() && name[0] == '#' && TryParseHtmlString(name, parsed))
        return parsed;
    return std::nullopt;
}

std::string_view Unquote(std::string_view v)
{
    // Only a matching pair is removed, and the length check keeps a lone quote from counting as
    // both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

std::vector<TextLayout::Styled> TextLayout::Parse(std::string_view text, const Settings& settings,
                                                  std::vector<std::string>& linkIds)
{
    std::vector<Styled> out;
    // Colours, sizes and links are stacks, so closing a tag returns to the enclosing one: in
    // <color=red>a<color=blue>b</color>c the c is red again. Bold and italic need only a depth.
    std::vector<Color> colors;
    std::vector<int> sizes;
    std::vector<int> links;
    int boldDepth = 0;
    int italicDepth = 0;
    size_t i = 0;
    while (i < text.size())
    {
        if (settings.rich && text[i] == '<')
        {
            const size_t close = text.find('>', i);
            // A '<' with no '>' after it is plain text.
            if (close != std::string_view::npos)
            {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                const size_t eq = tag.find('=');
                // Without '=' the position is npos and the name is the whole tag, which is why the
                // tags that need a value also test eq.
                const std::string_view name = tag.substr(0, eq);
                const std::string_view value =
                    eq == std::string_view::npos ? std::string_view() : Unquote(tag.substr(eq + 1));
                // A stray </b> or </i> is swallowed, while a stray </color>, </size> or </link>
                // finds its stack empty and is shown as text, as are unknown tags and bad values
                // such as size=12px.
                bool known = true;
                if (tag == "b")
                    ++boldDepth;
                else if (tag == "/b")
                    boldDepth = std::max(0, boldDepth - 1);
                else if (tag == "i")
                    ++italicDepth;
                else if (tag == "/i")
                    italicDepth = std::max(0, italicDepth - 1);
                else if (name == "color" && eq != std::string_view::npos && NamedColor(value))
                    colors.push_back(*NamedColor(value));
                else if (tag == "/color" && !colors.empty())
                    colors.pop_back();
                else if (name == "size" && eq != std::string_view::npos && !value.empty() &&
                         std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    sizes.push_back(std::clamp(std::atoi(std::string(value).c_str()), 1, 500));
                else if (tag == "/size" && !sizes.empty())
                    sizes.pop_back();
                else if (name == "link" && eq != std::string_view::npos)
                {
                    // The index is taken before the id is added, so it points at that id. Links
                    // that repeat an id still get entries of their own.
                    links.push_back(static_cast<int>(linkIds.size()));
                    linkIds.emplace_back(value);
                }
                else if (tag == "/link" && !links.empty())
                    links.pop_back();
                else
                    known = false;
                if (known)
                {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unrecognised tag only the '<' is consumed here; the rest of it follows as normal
        // characters.
        Styled s;
        s.codePoint = NextCodePoint(text, i);
        s.hasColor = !colors.empty();
        if (s.hasColor)
            s.color = colors.back();
        s.bold = settings.bold || boldDepth > 0;
        s.italic = settings.italic || italicDepth > 0;
        s.size = sizes.empty() ? settings.size : sizes.back();
        s.link = links.empty() ? -1 : links.back();
        out.push_back(s);
    }
    return out;
}

TextLayout::Result TextLayout::Build(std::string_view text, const Settings& settings, const Rect& rect,
                                     UiMesh* mesh)
{
    Result result;
    std::vector<Styled> chars = Parse(text, settings, result.linkIds);
    // Sized before the font check, so ids and box lists match in length even when there is no
    // font.
    result.linkBoxes.resize(result.linkIds.size());
    Font* font = settings.font;
    if (!font)
        return result;
    const float scale = settings.scale > 0.f ? settings.scale : 1.f;
    // At scale 1.5, size 14 is fetched as 21 pixels, and an advance of 12 pixels counts as 8
    // units. The result is never below one pixel.
    const auto pixelSize = [&](int size)
    { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); };
    const auto advanceOf = [&](const Styled& s)
    {
        if (s.codePoint == '\n')
            return 0.f;
        return font->GetGlyph(s.codePoint, pixelSize(s.size), s.bold).advance / scale;
    };

    struct Line
    {
        size_t begin = 0, end = 0; // chars [begin, end)
        float width = 0.f;
        float height = 0.f;
        float ascent = 0.f;
    };
    std::vector<Line> lines;
    const float maxWidth = rect.width;
    Line line;
    float x = 0.f;
    std::optional<size_t> lastSpace;
    // Closes the current line at end and starts the next at nextBegin. The width is summed afresh
    // because a break at a space gives back characters already counted in x.
    const auto finish = [&](size_t end, size_t nextBegin)
    {
        line.end = end;
        line.width = 0.f;
        for (size_t k = line.begin; k < end; ++k)
            line.width += advanceOf(chars[k]);
        // Trailing spaces of a wrapped line take no room.
        for (size_t k = end; k > line.begin && chars[k - 1].codePoint == ' '; --k)
            line.width -= advanceOf(chars[k - 1]);
        // An empty line has no characters to measure, so it takes its height from the base size.
        // Otherwise the largest size on the line sets both height and ascent.
        int biggest = settings.size;
        if (end > line.begin)
        {
            biggest = 0;
            for (size_t k = line.begin; k < end; ++k)
                biggest = std::max(biggest, chars[k].size);
        }
        line.height = font->LineHeight(pixelSize(biggest)) / scale * settings.lineSpacing;
        line.ascent = font->Ascent(pixelSize(biggest)) / scale;
        lines.push_back(line);
        line = Line{};
        line.begin = nextBegin;
        x = 0.f;
        // The remembered space belongs to the line just closed; keeping it would break the next
        // line at a place before its own start.
        lastSpace.reset();
    };
    for (size_t k = 0; k < chars.size(); ++k)
    {
        const Styled& c = chars[k];
        if (c.codePoint == '\n')
        {
            finish(k, k + 1);
            continue;
        }
        const float adv = advanceOf(c);
        // Spaces may hang over the edge and never cause a wrap. Requiring one character on the
        // line already means that even a rectangle narrower than a glyph gets one character per
        // line instead of endless empty lines.
        if (settings.wrap && c.codePoint != ' ' && x + adv > maxWidth + 0.01f && k > line.begin)
        {
            if (lastSpace)
            {
                // The space stays on the old line and the unfinished word moves down, so x is
                // rebuilt from that word. With "ab cd", 10 per character and a width of 40, the d
                // overflows: the first line is "ab " with width 20, and x restarts at 10 for the
                // c.
                const size_t breakAt = *lastSpace + 1;
                finish(breakAt, breakAt);
                for (size_t j = breakAt; j < k; ++j)
                    x += advanceOf(chars[j]);
            }
            else
            {
                // No space to go back to, so a word longer than the line is split before this
                // character.
                finish(k, k);
            }
        }
        if (c.codePoint == ' ')
            lastSpace = k;
        x += adv;
    }
    // Runs even for empty text, which therefore measures one line high, and text ending in a line
    // break gets an empty last line.
    finish(chars.size(), chars.size());

    float total = 0.f;
    size_t shown = 0;
    for (const Line& l : lines)
    {
        // Truncation drops whole lines. In a height of 50 with lines of 20, two are shown and
        // total is 40. The next test covers a first line that is already too tall, and then
        // nothing is drawn.
        if (settings.truncate && total + l.height > rect.height + 0.5f && shown > 0)
            break;
        if (settings.truncate && l.height > rect.height + 0.5f)
            break;
        total += l.height;
        result.width = std::max(result.width, l.width);
        ++shown;
    }
    // The height counts every line, while total holds only the shown ones; alignment below uses
    // total.
    result.height = 0.f;
    for (const Line& l : lines)
        result.height += l.height;
    result.fits =
        shown == lines.size() && result.height <= rect.height + 0.5f && result.width <= rect.width + 0.5f;
    if (!mesh)
    {
        // Measuring: report every line, drawn or not.
        for (const Line& l : lines)
            result.width = std::max(result.width, l.width);
        return result;
    }

    // The alignment value is read as a 3 by 3 grid: 5 gives column 2 and row 1, which is right
    // aligned and vertically centred.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    float top = rect.YMax();
    if (row == 1)
        top = rect.Center().y + total * 0.5f;
    else if (row == 2)
        top = rect.YMin() + total;
    // Rounds to whole pixels: at scale 2, 3.3 becomes 7 / 2 = 3.5.
    const auto snap = [&](float v) { return std::round(v * scale) / scale; };
    for (size_t li = 0; li < shown; ++li)
    {
        const Line& l = lines[li];
        float pen = rect.XMin();
        if (column == 1)
            pen = rect.Center().x - l.width * 0.5f;
        else if (column == 2)
            pen = rect.XMax() - l.width;
        pen = snap(pen);
        const float baseline = snap(top - l.ascent);
        const float lineBottom = top - l.height;
        for (size_t k = l.begin; k < l.end; ++k)
        {
            const Styled& c = chars[k];
            const Font::Glyph& g = font->GetGlyph(c.codePoint, pixelSize(c.size), c.bold);
            const float adv = g.advance / scale;
            // Glyphs without pixels, such as a space, add no quad but still move the pen and widen
            // a link's box.
            if (g.width > 0)
            {
                // Only the drawn position is snapped. The pen keeps its exact advance, so rounding
                // errors do not add up along the line.
                const float x0 = snap(pen) + static_cast<float>(g.bearingX) / scale;
                const float y1 = baseline + static_cast<float>(g.bearingY) / scale;
                const float x1 = x0 + static_cast<float>(g.width) / scale;
                const float y0 = y1 - static_cast<float>(g.height) / scale;
                // Slants about the baseline: a corner 10 above it moves 2 to the right, one below
                // it moves left.
                const float shear = c.italic ? 0.2f : 0.f;
                const Vector3 corners[4] = {{x0 + (y0 - baseline) * shear, y0, 0.f},
                                            {x0 + (y1 - baseline) * shear, y1, 0.f},
                                            {x1 + (y1 - baseline) * shear, y1, 0.f},
                                            {x1 + (y0 - baseline) * shear, y0, 0.f}};
                // Must stay in the same order as the corners: bottom left, top left, top right,
                // bottom right.
                const Vector2 uvs[4] = {{g.uv.XMin(), g.uv.YMin()},
                                        {g.uv.XMin(), g.uv.YMax()},
                                        {g.uv.XMax(), g.uv.YMax()},
                                        {g.uv.XMax(), g.uv.YMin()}};
                Color color = c.hasColor ? c.color : settings.color;
                // A tag's colour still follows the text's own alpha, so fading the whole text
                // fades its coloured parts too.
                if (c.hasColor)
                    color.a *= settings.color.a;
                mesh->AddQuad(corners, color, uvs);
            }
            if (c.link >= 0)
            {
                auto& boxes = result.linkBoxes[static_cast<size_t>(c.link)];
                // The box spans the full line height and advance, so gaps between glyphs still
                // count as part of the link. Comparing tops exactly works below because top does
                // not change within a line.
                const Rect box = Rect::MinMaxRect(pen, lineBottom, pen + adv, top);
                // One box per line: grow the last one while the link stays on this line.
                if (!boxes.empty() && boxes.back().YMax() == top && boxes.back().XMax() <= pen + 0.01f)
                    boxes.back().SetXMax(pen + adv);
                else
                    boxes.push_back(box);
            }
            pen += adv;
        }
        top -= l.height;
    }
    return result;
}

} // namespace engine
