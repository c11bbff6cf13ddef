/*
 * Checks text through its results: link boxes, the number of mesh vertices, the preferred height
 * and the resolved font size. MakeText supplies a centred box with text at size 20. Vertex counts
 * stand in for what is drawn, at four per glyph, so no test depends on exact glyph shapes.
 */
#include "UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

namespace
{

using TextTest = UiFixture;

Text* MakeText(Canvas* canvas, const std::string& s, Vector2 size)
{
    RectTransform* rt = UiFixture::MakeRect(canvas->GetTransform(), "Text", {}, size);
    auto* text = rt->GetSceneObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText(s);
    return text;
}

TEST_F(TextTest, TapFindsTheLinkUnderIt)
{
    Canvas* canvas = MakeCanvas();
    // Left aligned in a 400x100 box centred on the screen: it starts at x = 70, top at y = 530.
    Text* text = MakeText(canvas, "<link=\"terms\">Terms</link> and <link=\"privacy\"><b>Privacy</b></link>",
                          {400.f, 100.f});
    world.Step();
    const auto& links = text->Links();
    ASSERT_EQ(links.size(), 2u);
    // Link boxes are in the text's own space, whose origin is the canvas centre, while FindLinkAt
    // takes screen points. That is why 270 and 480 are added below.
    const Rect terms = links[0].boxes.at(0);
    const Rect privacy = links[1].boxes.at(0);
    EXPECT_LT(terms.XMax(), privacy.XMin());
    EXPECT_EQ(text->FindLinkAt({70.f + 10.f, 520.f}), "terms");
    EXPECT_EQ(text->FindLinkAt({270.f + privacy.Center().x, 480.f + privacy.Center().y}), "privacy");
    EXPECT_EQ(text->FindLinkAt({270.f + (terms.XMax() + privacy.XMin()) * 0.5f, 520.f}), ""); // " and "
    // Still inside the 70..470 box but right of the last word, so being within the element is not
    // enough.
    EXPECT_EQ(text->FindLinkAt({450.f, 520.f}), "");
    EXPECT_EQ(text->FindLinkAt({80.f, 440.f}), ""); // below the line
}

TEST_F(TextTest, RichTextTagsAreNotDrawnAndUnknownOnesAre)
{
    Canvas* canvas = MakeCanvas();
    Text* plain = MakeText(canvas, "ab", {400.f, 100.f});
    Text* tagged = MakeText(canvas, "<color=#FF0000>a</color><b>b</b>", {400.f, 100.f});
    Text* unknown = MakeText(canvas, "<wave>ab", {400.f, 100.f});
    world.Step();
    EXPECT_EQ(plain->Mesh().VertexCount(), 8);
    // The tags add no glyphs, so both texts have two letters of four vertices; the unknown tag is
    // kept as literal text and adds more.
    EXPECT_EQ(tagged->Mesh().VertexCount(), 8);
    EXPECT_EQ(tagged->Mesh().colors.front(), Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_GT(unknown->Mesh().VertexCount(), 8);
}

TEST_F(TextTest, WrapsTruncatesAndFitsBest)
{
    Canvas* canvas = MakeCanvas();
    Text* text = MakeText(canvas, "one two three four five six", {90.f, 30.f});
    text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    world.Step();
    const float oneLine = Font::Default()->LineHeight(20);
    // More than 2.5 line heights means that the text wrapped to at least three lines in the 90
    // wide box.
    EXPECT_GT(text->PreferredHeight(), 2.5f * oneLine);
    const int overflowQuads = text->Mesh().VertexCount();
    text->SetVerticalOverflow(Text::VerticalWrapMode::Truncate);
    // No step runs after the setter, so reading the mesh must already reflect the new mode.
    EXPECT_LT(text->Mesh().VertexCount(), overflowQuads);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(4);
    text->SetResizeTextMaxSize(40);
    // The upper limit of 40 lies above the original 20, so a smaller result comes from fitting the
    // box and not from the limit.
    EXPECT_LT(text->ResolvedFontSize(), 20);
    EXPECT_GE(text->ResolvedFontSize(), 4);
}

TEST_F(TextTest, MissingFontIsLoggedAndDrawsNothing)
{
    Canvas* canvas = MakeCanvas();
    Text* text = MakeText(canvas, "hello", {200.f, 50.f});
    Font* missing = Font::Create("Fonts/NoSuchFont.ttf");
    text->SetFont(missing);
    world.Step();
    // An empty mesh also shows that no other font was put in its place.
    EXPECT_EQ(text->Mesh().VertexCount(), 0);
    EXPECT_TRUE(world.Log().Contains("cannot read"));
    Object::DestroyImmediate(missing);
}

} // namespace
