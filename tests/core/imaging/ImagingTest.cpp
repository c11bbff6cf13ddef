/*
 * Checks the image helpers at the level of bytes and numbers: bitmap encoding, convex hull, plane
 * intersection, quaternion smoothing, pixel access, and saving what a camera draws. The first
 * groups are pure calculations with results worked out by hand. The capture tests share a fixture
 * that sends the application paths to a temporary folder and draws one solid colour on a 4x2
 * screen, so the pixels in the saved files are known in advance.
 */
#include "core/imaging/AlgorithmUtility.h"
#include "core/imaging/BitmapEncoder.h"
#include "core/imaging/ConvexHull.h"
#include "core/imaging/QuaternionUtil.h"
#include "core/imaging/ScreenCapture.h"
#include "core/imaging/ScreenRecorder.h"
#include "core/imaging/Texture2DEditHelper.h"

#include "core/native/FileUtils.h"
#include "engine/math/MathUtil.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlatformTestFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

namespace
{
using engine::Vector3;

TEST(BitmapEncoderTest, TwoByOneImageBytes)
{
    std::ostringstream out;
    const std::vector<uint8_t> rgb = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(BitmapEncoder::WriteBitmap(out, 2, 1, rgb));
    const std::string s = out.str();
    const std::vector<uint8_t> bytes(s.begin(), s.end());
    // The file size 62 is 54 header bytes plus 2 pixels of 4 bytes, and 54 is also the offset of
    // the pixel data. The information header gives its own size (40), width 2, height 1, 32 bits
    // per pixel and 8 bytes of image data. Pixels are stored blue first with alpha 255, so RGB 1 2
    // 3 becomes 3 2 1 255.
    const std::vector<uint8_t> expected = {
        0x42, 0x4D, 62, 0,   0, 0, 0, 0,  0, 0, 54, 0, 0, 0, // file header
        40,   0,    0,  0,   2, 0, 0, 0,  1, 0, 0,  0, 1, 0, 32, 0, 0, 0, 0, 0,
        8,    0,    0,  0,   0, 0, 0, 0,  0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, // information header
        3,    2,    1,  255, 6, 5, 4, 255};
    EXPECT_EQ(bytes, expected);
}

TEST(BitmapEncoderTest, WrongDataLengthIsRefusedWithALogLine)
{
    engine::ConsoleCapture log;
    std::ostringstream out;
    const std::vector<uint8_t> rgb = {1, 2, 3};
    // A 2x1 image needs 2 * 1 * 3 = 6 bytes. The length is checked before anything is written, so
    // a refused call leaves the stream empty and not with half a header.
    EXPECT_FALSE(BitmapEncoder::WriteBitmap(out, 2, 1, rgb));
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"BitmapEncoder: 3 bytes do not hold 2x1 RGB pixels"});
}

TEST(ConvexHullTest, SquareWithCentreGivesTheCornersFromSmallestX)
{
    const std::vector<Vector3> points = {{1, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0.5f, 0, 0.5f}};
    const auto hull = ConvexHull::Compute(points);
    ASSERT_TRUE(hull.has_value());
    // The wrap starts at (0, 0, 0), which comes before (0, 0, 1) in the input although both have x
    // = 0. With x to the right and z up, it then runs counter-clockwise and leaves out the centre
    // point.
    EXPECT_EQ(*hull, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}));
    // Two points span no area, and the result is empty rather than a degenerate hull.
    EXPECT_FALSE(ConvexHull::Compute(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}).has_value());
}

TEST(ConvexHullTest, OrientationTable)
{
    struct Row
    {
        Vector3 p, q, r;
        int expected;
    };
    // 0 means collinear, 1 clockwise and 2 counter-clockwise, seen with x to the right and z up.
    // Going up and then right, (0,0) to (0,1) to (1,1), is a clockwise turn and gives 1.
    const Row rows[] = {{{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, 0},
                        {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, 1},
                        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, 2},
                        {{0, 5, 0}, {1, -3, 0}, {1, 9, 1}, 2}}; // y is ignored
    for (const Row& row : rows)
        EXPECT_EQ(ConvexHull::Orientation(row.p, row.q, row.r), row.expected);
}

// Equal points make every orientation 0, so no turn ever tells the wrap where to go next. Compute
// must still return, with no more points than it was given.
TEST(ConvexHullTest, DuplicatePointsEndTheWrap)
{
    const std::vector<Vector3> points = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const auto hull = ConvexHull::Compute(points);
    ASSERT_TRUE(hull.has_value());
    EXPECT_LE(hull->size(), points.size());
}

TEST(AlgorithmUtilityTest, LineAndPlane)
{
    EXPECT_EQ(AlgorithmUtility::IntersectionOfLineAndPlane({0, 5, 0}, {0, -1, 0}, {0, 0, 0}, {0, 1, 0}),
              Vector3(0, 0, 0));
    // The plane y = 1 lies behind the start point as seen along the direction: t = (1 - 3) / 2 =
    // -1, which gives (2, 1, 4). The line is therefore followed both ways, unlike a ray.
    EXPECT_EQ(AlgorithmUtility::IntersectionOfLineAndPlane({2, 3, 4}, {0, 2, 0}, {0, 1, 0}, {0, 1, 0}),
              Vector3(2, 1, 4));
    // A direction in the plane has no single intersection. This shows up as a non-finite
    // coordinate and not as an error, so a caller has to test the result.
    const Vector3 parallel =
        AlgorithmUtility::IntersectionOfLineAndPlane({0, 5, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_FALSE(std::isfinite(parallel.x));
    EXPECT_EQ(AlgorithmUtility::MaxElement({-1, 7, 3}), 7.f);
}

TEST(QuaternionUtilTest, SmoothDampAtTheTargetLeavesTheRateAlone)
{
    const engine::Quaternion rot = engine::Quaternion::Euler(10, 20, 30);
    engine::Quaternion deriv{0.1f, 0.2f, 0.3f, 0.4f};
    const engine::Quaternion result = QuaternionUtil::SmoothDamp(rot, rot, deriv, 0.3f, 0.02f);
    EXPECT_EQ(engine::Quaternion::Dot(result, rot), engine::Quaternion::Dot(rot, rot));
    // With nothing left to move, the rate passed in is kept, neither reset to zero nor damped. A
    // step that does move overwrites it, as the next test shows.
    EXPECT_EQ(deriv.x, 0.1f);
    EXPECT_EQ(deriv.w, 0.4f);
}

TEST(QuaternionUtilTest, SmoothDampStepsEachComponentAndRecordsTheRate)
{
    const engine::Quaternion rot = engine::Quaternion::Identity();
    const engine::Quaternion target = engine::Quaternion::Euler(0, 90, 0);
    engine::Quaternion deriv{0, 0, 0, 0};
    const float dt = 0.02f;
    const engine::Quaternion result = QuaternionUtil::SmoothDamp(rot, target, deriv, 0.5f, dt);

    // The expected value is rebuilt by hand: four separate scalar steps that start at zero
    // velocity, followed by one normalisation of the whole vector.
    engine::Vector4 expected;
    for (int i = 0; i < 4; ++i)
    {
        float velocity = 0.f;
        expected[i] = engine::math::SmoothDamp(rot[i], target[i], velocity, 0.5f, engine::math::Infinity, dt);
    }
    expected = expected.Normalized();
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(result[i], expected[i]) << i;
        // The recorded rate is the change after normalisation divided by dt, not the velocity that
        // the scalar damping returned.
        EXPECT_FLOAT_EQ(deriv[i], (expected[i] - rot[i]) / dt) << i;
    }
    // The far side of the same rotation is taken the near way.
    engine::Quaternion deriv2{0, 0, 0, 0};
    // q and -q are the same rotation. Euler(0, 90, 0) has w of about 0.707, so its negation has a
    // negative dot product with the identity. The sign must be turned back before damping to get
    // the same components as above.
    const engine::Quaternion flipped{-target.x, -target.y, -target.z, -target.w};
    const engine::Quaternion near = QuaternionUtil::SmoothDamp(rot, flipped, deriv2, 0.5f, dt);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(near[i], result[i]) << i;
}

TEST(QuaternionUtilTest, IntegrationAndRates)
{
    const engine::Quaternion start = engine::Quaternion::Identity();
    const Vector3 angVel{0, 1, 0};
    const engine::Quaternion d = QuaternionUtil::AngVelToDeriv(start, angVel);
    // The derivative is half the angular velocity times the rotation, so 1 rad/s about y at the
    // identity gives y = 0.5. DerivToAngVel undoes this exactly.
    EXPECT_EQ(d.y, 0.5f);
    const Vector3 back = QuaternionUtil::DerivToAngVel(start, d);
    EXPECT_EQ(back, angVel);
    const engine::Quaternion next = QuaternionUtil::IntegrateRotation(start, angVel, 0.1f);
    // One step of 0.1 s adds 0.5 * 0.1 = 0.05 to y while w stays 1. Dividing by this length brings
    // the quaternion back to unit size.
    const float len = std::sqrt(1.f + 0.05f * 0.05f);
    EXPECT_FLOAT_EQ(next.y, 0.05f / len);
    EXPECT_FLOAT_EQ(next.w, 1.f / len);
}

TEST(Texture2DEditHelperTest, IndicesPositionsAndFill)
{
    engine::testing::World world;
    engine::Texture2D* source = engine::Texture2D::Create(3, 2, engine::TextureFormat::RGB8);
    source->SetPixel(2, 1, {1.f, 0.f, 0.f, 1.f});
    Texture2DEditHelper helper(*source);
    EXPECT_EQ(helper.Count(), 6);
    // Pixels are numbered row by row as y * width + x, so with a width of 3, index 5 is (2, 1).
    EXPECT_EQ(helper.IndexToPos(helper.Width() + 2), engine::Vector2Int(2, 1));
    // x = 3 is past the last column and must be refused, although 3 taken as a plain index would
    // be the first pixel of the second row.
    EXPECT_FALSE(helper.CheckValidPos(helper.Width(), 0));
    EXPECT_TRUE(helper.CheckValidPos(2, 1));
    EXPECT_FALSE(helper.CheckValidPos(6));
    EXPECT_EQ(helper.PosToIndex(2, 1), 5);
    const engine::Color32 copied = helper.GetPixel(5);
    EXPECT_EQ(copied.r, 255);
    EXPECT_EQ(copied.a, 255);

    helper.SetPixel(engine::Vector2Int(0, 1), {9, 8, 7, 6});
    EXPECT_EQ(helper.Texture()->GetPixels32()[3].g, 8); // writes reach the texture's memory at once
    // Channels are clamped to 0..1 and then scaled with rounding: 0.5 * 255 = 127.5 becomes 128, 2
    // becomes 255 and -1 becomes 0.
    helper.FillColor({0.5f, 2.f, -1.f, 1.f});
    const engine::Color32 filled = helper[4];
    EXPECT_EQ(filled.r, 128);
    EXPECT_EQ(filled.g, 255);
    EXPECT_EQ(filled.b, 0);
    EXPECT_EQ(filled.a, 255);
}

class CaptureTest : public ::testing::Test
{
  protected:
    // The small screen and solid background make the output predictable: 0.2, 0.4 and 0.6 times
    // 255 are 51, 102 and 153. The paths are set before FileUtils is reset, and the destructor
    // resets it again so that later tests do not keep paths into this folder.
    CaptureTest()
    {
        engine::Application::SetPersistentDataPath(folder.Path() + "/data");
        engine::Application::SetTemporaryCachePath(folder.Path() + "/cache");
        FileUtils::ResetForTests();
        engine::Graphics::SetThreadCount(1);
        engine::Graphics::SetScreenSize(4, 2);
        world.MakeScene();
        auto* cam = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1.f});
        camera = cam;
    }
    ~CaptureTest() override { FileUtils::ResetForTests(); }
    engine::testing::World world;
    engine::testing::PlatformTestFolder folder;
    engine::Camera* camera = nullptr;
};

TEST_F(CaptureTest, ScreenCaptureWritesOnePngPerCapture)
{
    std::string path;
    // Save fails without a capture but still fills in the path, which the next line checks.
    EXPECT_FALSE(ScreenCapture::Save("shot.png", path)); // nothing captured yet
    EXPECT_EQ(path, FileUtils::GetDocumentPath("shot.png"));
    ScreenCapture::Capture();
    ASSERT_TRUE(ScreenCapture::Save("shot.png", path));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::FileSystem::ReadFile(path, bytes));
    engine::PngImage image;
    ASSERT_TRUE(engine::PngCodec::Decode(bytes, image));
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    const std::vector<uint8_t> firstPixel(image.pixels.begin(), image.pixels.begin() + 4);
    EXPECT_EQ(firstPixel, (std::vector<uint8_t>{51, 102, 153, 255}));

    // The file is deleted so that its absence after the second Save proves that nothing was
    // written again. A capture can be saved once.
    std::filesystem::remove(path);
    EXPECT_FALSE(ScreenCapture::Save("shot.png", path)); // the capture was saved already
    EXPECT_FALSE(engine::FileSystem::Exists(path));
}

TEST_F(CaptureTest, RecorderWritesEveryQueuedFrameFromItsThread)
{
    engine::Graphics::InstallRenderer(); // frames are drawn, so the camera's image passes the recorder
    engine::SceneObject::BeginConstruction();
    auto* recorder = camera->GetSceneObject()->AddComponent<ScreenRecorder>();
    // The settings are made before the construction bracket closes and before the first Step, so
    // the recorder runs with them from its first frame.
    recorder->maxFrames = 3;
    recorder->frameRate = 60;
    engine::SceneObject::EndConstruction();
    world.Step(8); // frames beyond maxFrames stop the recorder, which drains and joins its writer
    EXPECT_FALSE(recorder->Enabled());
    // Equal counters mean that the writer thread saved all the frames it was handed before it was
    // joined, so the files can be read below without a race.
    EXPECT_EQ(recorder->SavingFrameNumber(), recorder->FrameNumber());
    const std::string folderPath = recorder->PersistentDataPath();
    EXPECT_EQ(folderPath, FileUtils::GetTemporaryDirectory() + "/ScreenRecorder");
    ASSERT_GE(recorder->FrameNumber(), 4);
    for (int i = 0; i < recorder->FrameNumber(); ++i)
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(engine::FileSystem::ReadFile(folderPath + "/frame" + std::to_string(i) + ".bmp", bytes))
            << i;
        // 54 header bytes plus 4 * 2 pixels of 4 bytes make 86. The first pixel is the background
        // colour in blue, green, red order, the reverse of the PNG check above.
        ASSERT_EQ(bytes.size(), 54u + 4 * 2 * 4);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 54, bytes.begin() + 58),
                  (std::vector<uint8_t>{153, 102, 51, 255}));
    }
    EXPECT_TRUE(world.Log().Contains("Capturing to: " + folderPath + "/"));
    EXPECT_TRUE(world.Log().Contains("SCREENRECORDER IO THREAD STARTED"));
    EXPECT_TRUE(world.Log().Contains("SCREENRECORDER IO THREAD FINISHED"));
    // The recorder must not leave its own rate of 60 behind once it has stopped.
    EXPECT_EQ(engine::Application::TargetFrameRate(), -1);
}
} // namespace
