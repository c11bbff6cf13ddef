/*
 * Sends an image through the JPEG encoder and back through Texture2D::LoadImage, then feeds the
 * codec input it must refuse. Since JPEG is lossy, colours are compared with a margin, while size
 * and row order must match exactly.
 */
#include "engine/render/JpegCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

TEST(JpegCodecTest, RoundTripKeepsSizeOrientationAndColoursClose)
{
    engine::testing::World world;
    PngImage image;
    image.width = 16;
    image.height = 8;
    image.channels = 3;
    image.pixels.resize(16 * 8 * 3);
    // Bottom half blue, top half yellow: a flipped row order would swap them.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
        {
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * 16 + x) * 3];
            p[0] = y < 4 ? 0 : 255;
            p[1] = y < 4 ? 0 : 255;
            p[2] = y < 4 ? 255 : 0;
        }
    const std::vector<uint8_t> bytes = JpegCodec::Encode(image, 95);
    ASSERT_TRUE(JpegCodec::LooksLikeJpeg(bytes));

    Texture2D* tex = Texture2D::Create(1, 1);
    ASSERT_TRUE(tex->LoadImage(bytes)) << "textures take JPEG bytes as well as PNG";
    EXPECT_EQ(tex->Width(), 16);
    EXPECT_EQ(tex->Height(), 8);
    // Row 0 is the bottom, so index 16 * 1 + 8 = 24 lies in the blue half and 16 * 6 + 8 = 104 in
    // the yellow one.
    const Color32 bottom = tex->GetPixels32()[16 * 1 + 8];
    const Color32 top = tex->GetPixels32()[16 * 6 + 8];
    EXPECT_LT(bottom.r, 30);
    EXPECT_GT(bottom.b, 225);
    EXPECT_GT(top.r, 225);
    EXPECT_LT(top.b, 30);
    // JPEG carries no alpha here, so loading has to fill in opaque.
    EXPECT_EQ(top.a, 255);
}

TEST(JpegCodecTest, BadInputIsRefusedWithAnErrorLine)
{
    engine::testing::World world;
    PngImage out;
    const uint8_t truncated[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
    EXPECT_FALSE(JpegCodec::Decode(truncated, out));
    const uint8_t notJpeg[] = {1, 2, 3, 4};
    EXPECT_FALSE(JpegCodec::Decode(notJpeg, out));
    EXPECT_EQ(out.width, 0);
    PngImage malformed;
    malformed.width = 2;
    // The size is set but the pixel list stays empty, so the two disagree.
    malformed.height = 2;
    EXPECT_TRUE(JpegCodec::Encode(malformed).empty());
    // One error for each of the two failed decodes and one for the failed encode.
    EXPECT_EQ(world.Log().Texts(LogLevel::Error).size(), 3u);
}
