#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <vector>

namespace engine
{

class Font;

/// A UTF-8 text drawn with a TrueType font inside the element's rectangle. Rich text (on by default)
/// understands <color=#RRGGBB(AA)> or <color=name>, <b>, <i>, <size=N> and <link="id"> (each closed by
/// its </...>); any other tag is drawn as written. Glyphs are rendered at the canvas's pixel size, so
/// text stays sharp under a canvas scaler.
class Text : public Graphic, public ILayoutElement
{
  public:
    /// Style applied to the whole text.
    enum class FontStyle
    {
        Normal,
        Bold,
        Italic,
        BoldAndItalic
    };
    /// What happens to lines wider than the rectangle.
    enum class HorizontalWrapMode
    {
        Wrap,    ///< break at spaces (inside a word when it alone is too wide)
        Overflow ///< lines run past the rectangle
    };
    /// What happens to lines below the rectangle.
    enum class VerticalWrapMode
    {
        Truncate, ///< lines that do not fit whole are dropped
        Overflow  ///< every line is drawn
    };

    /// The text, UTF-8 (with tags when rich text is on).
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text);
    /// The font (null: the shipped font).
    Font* GetFont() const { return m_font; }
    void SetFont(Font* font);
    /// Size of a line of text, canvas units.
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    /// Style of the whole text.
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style);
    /// Placement of the text block in the rectangle and of each line in the block.
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor anchor);
    /// Multiplier of the distance between lines.
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    /// Whether tags are read.
    bool SupportRichText() const { return m_richText; }
    void SetSupportRichText(bool rich);
    /// Horizontal overflow.
    HorizontalWrapMode HorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    /// Vertical overflow.
    VerticalWrapMode VerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    /// Shrinks or grows the size between the two limits to the largest that fits the rectangle.
    bool ResizeTextForBestFit() const { return m_resizeTextForBestFit; }
    void SetResizeTextForBestFit(bool fit);
    /// Smallest size of best fit, canvas units.
    int ResizeTextMinSize() const { return m_resizeTextMinSize; }
    void SetResizeTextMinSize(int size);
    /// Largest size of best fit, canvas units.
    int ResizeTextMaxSize() const { return m_resizeTextMaxSize; }
    void SetResizeTextMaxSize(int size);
    /// The size used at the last layout (the best-fit result), canvas units.
    int ResolvedFontSize();

    /// The id of the link under a screen point (pixels; through the canvas's camera for a camera
    /// canvas), or empty when none.
    std::string FindLinkAt(Vector2 screenPoint);
    /// Each link's id and boxes in local space, as laid out now (one box per line the link spans).
    struct LinkArea
    {
        /// The id written in the tag.
        std::string id;
        /// Boxes around the link's glyphs, local canvas units.
        std::vector<Rect> boxes;
    };
    /// The links as laid out now.
    const std::vector<LinkArea>& Links();

    Texture* MainTexture() const override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    static void RegisterFields(TypeBuilder<Text>& t);

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool MeshOutdated() const override;

  private:
    Font* UsedFont() const;

    std::string m_text;
    Font* m_font = nullptr;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1.f;
    bool m_richText = true;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    bool m_resizeTextForBestFit = false;
    int m_resizeTextMinSize = 10;
    int m_resizeTextMaxSize = 40;

    std::vector<LinkArea> m_links;
    int m_resolvedSize = 0;
    uint32_t m_atlasGeneration = 0;
};

} // namespace engine
