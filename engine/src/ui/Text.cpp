/*
 * Turns a string and its style settings into glyph quads and clickable link areas, using
 * TextLayout for both drawing and measuring. Setters mark the vertices dirty, and OnPopulateMesh
 * later chooses the font size, lays the text out and stores the links, the resolved size and the
 * atlas generation. Readers of those results call Mesh() first. The preferred sizes run their own
 * layout without a mesh and leave the stored results alone.
 */
#include "engine/ui/Text.h"

#include "LayoutField.h"
#include "TextLayout.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace engine
{

void Text::RegisterFields(TypeBuilder<Text>& t)
{
    t.Field("m_text", &Text::m_text);
    // Bindings write through the property, so the text is laid out again.
    t.Property("text", &Text::GetText, &Text::SetText);
    t.Field("m_font", &Text::m_font);
    t.Field("m_fontSize", &Text::m_fontSize);
    t.Field("m_fontStyle", &Text::m_fontStyle);
    t.Field("m_alignment", &Text::m_alignment);
    t.Field("m_lineSpacing", &Text::m_lineSpacing);
    t.Field("m_richText", &Text::m_richText);
    t.Field("m_horizontalOverflow", &Text::m_horizontalOverflow);
    t.Field("m_verticalOverflow", &Text::m_verticalOverflow);
    t.Field("m_resizeTextForBestFit", &Text::m_resizeTextForBestFit);
    t.Field("m_resizeTextMinSize", &Text::m_resizeTextMinSize);
    t.Field("m_resizeTextMaxSize", &Text::m_resizeTextMaxSize);
}

void Text::SetText(const std::string& text)
{
    // Assigning the same string again, as a binding may do repeatedly, costs no new layout.
    if (text == m_text)
        return;
    m_text = text;
    LayoutRebuilder::MarkLayoutDirty();
    SetVerticesDirty();
}

// Writes the setters whose values need no limits. Each passes the member through SetLayoutField
// and then marks the vertices dirty. The size setters are written out below because they clamp
// first.
#define ENGINE_TEXT_SETTER(Name, member, Type)                                                               \
    void Text::Set##Name(Type value)                                                                         \
    {                                                                                                        \
        SetLayoutField(member, value);                                                                       \
        SetVerticesDirty();                                                                                  \
    }
ENGINE_TEXT_SETTER(Font, m_font, Font*)
ENGINE_TEXT_SETTER(FontStyle, m_fontStyle, FontStyle)
ENGINE_TEXT_SETTER(Alignment, m_alignment, TextAnchor)
ENGINE_TEXT_SETTER(LineSpacing, m_lineSpacing, float)
ENGINE_TEXT_SETTER(SupportRichText, m_richText, bool)
ENGINE_TEXT_SETTER(HorizontalOverflow, m_horizontalOverflow, HorizontalWrapMode)
ENGINE_TEXT_SETTER(VerticalOverflow, m_verticalOverflow, VerticalWrapMode)
ENGINE_TEXT_SETTER(ResizeTextForBestFit, m_resizeTextForBestFit, bool)
#undef ENGINE_TEXT_SETTER

void Text::SetFontSize(int size)
{
    SetLayoutField(m_fontSize, std::max(0, size));
    SetVerticesDirty();
}
void Text::SetResizeTextMinSize(int size)
{
    SetLayoutField(m_resizeTextMinSize, std::max(1, size));
    SetVerticesDirty();
}
void Text::SetResizeTextMaxSize(int size)
{
    SetLayoutField(m_resizeTextMaxSize, std::max(1, size));
    SetVerticesDirty();
}

Font* Text::UsedFont() const
{
    // A font that has been destroyed counts as unset, so the text falls back to the default font
    // rather than using a dead object.
    return engine::IsAlive(m_font) ? m_font : Font::Default();
}

Texture* Text::MainTexture() const
{
    return UsedFont()->Atlas();
}

namespace
{
// Font and size are parameters because the caller may be using the fallback font, or trying a
// best-fit size that differs from the text's own font size.
TextLayout::Settings SettingsOf(const Text& t, Font* font, int size, float scale)
{
    TextLayout::Settings s;
    s.font = font;
    s.size = size;
    s.bold = t.GetFontStyle() == Text::FontStyle::Bold || t.GetFontStyle() == Text::FontStyle::BoldAndItalic;
    s.italic =
        t.GetFontStyle() == Text::FontStyle::Italic || t.GetFontStyle() == Text::FontStyle::BoldAndItalic;
    s.rich = t.SupportRichText();
    s.wrap = t.HorizontalOverflow() == Text::HorizontalWrapMode::Wrap;
    s.truncate = t.VerticalOverflow() == Text::VerticalWrapMode::Truncate;
    s.lineSpacing = t.LineSpacing();
    s.alignment = t.Alignment();
    s.scale = scale;
    s.color = t.GetColor();
    return s;
}
} // namespace

int Text::ResolvedFontSize()
{
    // The size is known only after the mesh has been populated, since best fit is decided there.
    Mesh();
    return m_resolvedSize;
}

void Text::OnPopulateMesh(UiMesh& mesh)
{
    Font* font = UsedFont();
    const Rect rect = GetRectTransform()->GetRect();
    const float scale = CanvasScale();
    int size = m_fontSize;
    if (m_resizeTextForBestFit)
    {
        // The largest size between the limits whose layout fits; the smallest when none does.
        int lo = std::min(m_resizeTextMinSize, m_resizeTextMaxSize);
        // Sorting the limits lets them be given in either order.
        int hi = std::max(m_resizeTextMinSize, m_resizeTextMaxSize);
        size = lo;
        // Binary search, measuring with no mesh. Between 10 and 40 it tries 25 first, then 33 if
        // that fits or 17 if it does not. This relies on larger sizes not fitting once a smaller
        // one fails. Characters inside a size tag keep the tag's size at every try.
        while (lo <= hi)
        {
            const int mid = (lo + hi) / 2;
            if (TextLayout::Build(m_text, SettingsOf(*this, font, mid, scale), rect, nullptr).fits)
            {
                size = mid;
                lo = mid + 1;
            }
            else
            {
                hi = mid - 1;
            }
        }
    }
    m_resolvedSize = size;
    // Glyphs go into the atlas while laying out; a clear in between means the early ones are gone.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        mesh.Clear();
        // Read before the atlas and the layout are touched, so that a change caused by either is
        // seen in the comparison below. Texture coordinates written before such a change would
        // point at the wrong glyphs, hence the second pass; it is the last one, so a text that
        // keeps changing the atlas cannot loop forever.
        const uint32_t generation = font->AtlasGeneration();
        font->Atlas();
        const TextLayout::Result r =
            TextLayout::Build(m_text, SettingsOf(*this, font, size, scale), rect, &mesh);
        // Cleared on every pass, or a repeated layout would list each link twice. Ids and boxes
        // share their index.
        m_links.clear();
        for (size_t i = 0; i < r.linkIds.size(); ++i)
            m_links.push_back({r.linkIds[i], r.linkBoxes[i]});
        m_atlasGeneration = font->AtlasGeneration();
        if (m_atlasGeneration == generation || attempt == 1)
            break;
    }
}

bool Text::MeshOutdated() const
{
    const Font* font = engine::IsAlive(m_font) ? m_font : nullptr;
    if (!font)
        font = Font::Default();
    // Glyphs for other texts go into the same font, so the generation can move on while this text
    // is unchanged. Its stored texture coordinates are then stale.
    return font->AtlasGeneration() != m_atlasGeneration || !const_cast<Font*>(font)->Atlas();
}

const std::vector<Text::LinkArea>& Text::Links()
{
    Mesh();
    return m_links;
}

std::string Text::FindLinkAt(Vector2 screenPoint)
{
    const Canvas* canvas = GetCanvas();
    // Without a canvas the screen point is taken as a world point at depth 0. With one, the
    // conversion may fail, and that counts as no hit.
    std::optional<Vector3> world = canvas
                                       ? canvas->ScreenToWorld(screenPoint)
                                       : std::optional<Vector3>(Vector3(screenPoint.x, screenPoint.y, 0.f));
    if (!world)
        return {};
    // Link boxes were laid out in the rectangle's local space, so the point has to be brought
    // there before testing. A link broken over two lines has a box on each, and either one gives
    // its id.
    const Vector3 local = GetTransform()->InverseTransformPoint(*world);
    for (const LinkArea& link : Links())
        for (const Rect& box : link.boxes)
            if (box.Contains(Vector2(local.x, local.y)))
                return link.id;
    return {};
}

float Text::PreferredWidth() const
{
    // A huge but not maximal size leaves room for the sums in the layout to stay finite. With
    // wrapping off, the result is the width of the widest line between explicit line breaks, at
    // the set font size and not the best-fit one.
    Rect wide(0.f, 0.f, std::numeric_limits<float>::max() / 4.f, std::numeric_limits<float>::max() / 4.f);
    TextLayout::Settings s = SettingsOf(*this, UsedFont(), m_fontSize, CanvasScale());
    s.wrap = false;
    return TextLayout::Build(m_text, s, wide, nullptr).width;
}

float Text::PreferredHeight() const
{
    Rect r = GetRectTransform()->GetRect();
    // Only the height is opened up. The current width stays, since it decides where lines wrap and
    // so how many there are.
    r.height = std::numeric_limits<float>::max() / 4.f;
    return TextLayout::Build(m_text, SettingsOf(*this, UsedFont(), m_fontSize, CanvasScale()), r, nullptr)
        .height;
}

} // namespace engine
