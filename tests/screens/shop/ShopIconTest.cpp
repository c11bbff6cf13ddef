/*
 * Checks how a colour or a pattern item builds its shop icon from its avatar: texels with alpha
 * below one half are replaced by the paint or the picture, and the others stay as they were. The
 * fixture makes one 2 x 2 avatar, each test puts an item together and calls Avatar(), and
 * ExpectPixels compares the resulting texture and its rectangle with the expected texels. A
 * picture that is too small and a missing avatar are covered as well, and both log an error.
 */
#include "ShopTestSupport.h"

#include "screens/shop/ColorData.h"
#include "screens/shop/PatternData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using engine::Color;
using shoptest::ShopTest;

class ShopIconTest : public ShopTest
{
  protected:
    // A 2 x 2 avatar whose alpha straddles the rule in 8-bit texels, where 0.5 itself falls between
    // 127 (0.498, filled) and 128 (0.502, kept); 255 is kept and 0 filled.
    ShopIconTest()
    {
        engine::Texture2D* texture = engine::Texture2D::Create(2, 2);
        const std::vector<engine::Color32> texels = {
            {25, 51, 76, 127}, {102, 128, 153, 128}, {178, 204, 229, 255}, {0, 0, 0, 0}};
        texture->SetPixels32(texels);
        avatar = engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2));
        // Read back from the texture, so the expected values carry the same 8-bit rounding as the
        // stored texels.
        kept1 = texture->GetPixels()[1];
        kept2 = texture->GetPixels()[2];
    }

    static void ExpectPixels(const engine::Sprite* icon, const std::vector<Color>& expected)
    {
        // A failed ASSERT leaves this helper but not the calling test; the loop below needs valid
        // pointers and equal sizes.
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->GetTexture(), nullptr);
        const std::vector<Color> pixels = icon->GetTexture()->GetPixels();
        ASSERT_EQ(pixels.size(), expected.size());
        // Texels are 8-bit: compare within half a step.
        for (size_t i = 0; i < pixels.size(); ++i)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(pixels[i][c], expected[i][c], 0.5f / 255.f) << "pixel " << i << " channel " << c;
        EXPECT_EQ(icon->GetRect().width, 2.f);
        EXPECT_EQ(icon->GetRect().height, 2.f);
        EXPECT_EQ(icon->Pivot().x, 0.5f);
        EXPECT_EQ(icon->Pivot().y, 0.5f);
    }

    engine::Sprite* avatar = nullptr;
    Color kept1, kept2;
};

TEST_F(ShopIconTest, ColourFillsThePixelsBelowHalfAlphaOpaquely)
{
    ColorData paint;
    paint.avatar = avatar;
    paint.color = {1.f, 0.f, 0.f, 0.25f};
    engine::Sprite* icon = paint.Avatar();
    const Color red{1.f, 0.f, 0.f, 1.f};
    // Texels 0 and 3 have alpha 127 and 0, so both turn red, and the paint's own alpha of 0.25
    // becomes 1.
    ExpectPixels(icon, {red, kept1, kept2, red});
    EXPECT_NE(icon, avatar);

    // Built once: a later colour change does not rebuild it.
    paint.color = {0.f, 0.f, 1.f, 1.f};
    EXPECT_EQ(paint.Avatar(), icon);
    EXPECT_EQ(paint.cachedAvatar.Get(), icon);
    EXPECT_EQ(avatar->GetTexture()->GetPixels32()[0].a, 127) << "the avatar itself is left alone";
}

TEST_F(ShopIconTest, PatternTakesItsPixelsWithTheirAlpha)
{
    PatternData pattern;
    pattern.avatar = avatar;
    const std::vector<Color> picture = {
        {0.2f, 0.4f, 0.6f, 0.2f}, {1.f, 1.f, 1.f, 1.f}, {0.f, 0.f, 0.f, 1.f}, {0.6f, 0.4f, 0.2f, 1.f}};
    pattern.sprite = MakeSprite(2, 2, picture);
    engine::Sprite* icon = pattern.Avatar();
    // picture[0] keeps its alpha of 0.2, while picture[1] and picture[2] fall on kept texels and
    // do not show.
    ExpectPixels(icon, {picture[0], kept1, kept2, picture[3]});
    EXPECT_EQ(pattern.Avatar(), icon);
}

TEST_F(ShopIconTest, ASmallerPatternLeavesTheRestClear)
{
    PatternData pattern;
    pattern.SetName("Tiny");
    pattern.avatar = avatar;
    pattern.sprite = MakeSprite(1, 1, {{0.f, 1.f, 0.f, 1.f}});
    // The single picture pixel goes to texel 0; nothing is left for texel 3.
    ExpectPixels(pattern.Avatar(), {{0.f, 1.f, 0.f, 1.f}, kept1, kept2, {0.f, 0.f, 0.f, 0.f}});
    EXPECT_TRUE(world.Log().Contains(
        engine::LogLevel::Error,
        "Pattern Tiny: its picture has 1 pixels, fewer than its icon's 4; the rest stays clear"));
}

TEST_F(ShopIconTest, WithoutAnAvatarThereIsNoIcon)
{
    ColorData paint;
    paint.SetName("Blank");
    EXPECT_EQ(paint.Avatar(), nullptr);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Error, "Shop item Blank has no avatar texture for its icon"));
}

} // namespace
