/*
 * Plays a small generated clip through a video player inside a stepped test world and checks what
 * reaches a render texture. The fixture writes the clip, builds a scene with one player and gives
 * it a target; each test then sets a URL, starts the player and steps the world until a condition
 * holds. Progress is read from the player's shown-frame count, and the picture from the red
 * channel, which differs for each frame of the clip.
 */
#include "engine/video/VideoPlayer.h"
#include "engine/object/Object.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/World.h"
#include "engine/video/VideoWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace engine;

namespace
{
// Frame i is a flat colour whose red channel counts the frames, so the texture tells which frame it shows.
void Paint(int frame, std::vector<uint8_t>& rgba)
{
    for (size_t p = 0; p < rgba.size(); p += 4)
    {
        // Frame 0 gives 40 and frame 4 gives 200, so the clip's five frames fit a byte and lie 40
        // apart, well outside the tolerance of 6 used by the checks. From frame 6 on (280) the
        // cast would wrap.
        rgba[p] = static_cast<uint8_t>(40 + frame * 40);
        rgba[p + 1] = 200;
        rgba[p + 2] = 60;
        rgba[p + 3] = 255;
    }
}

class VideoPlayerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        clip = FileSystem::Join(Application::TemporaryCachePath(), "player-test.mp4");
        std::string error;
        // A fatal failure here skips the test body, so no test runs with a null player. TearDown
        // still runs, which is why the path is set first.
        ASSERT_TRUE(VideoWriter::Write(clip, 64, 64, 10, 5, &Paint, &error)) << error;
        world.MakeScene();
        object = SceneObject::Create("Player");
        player = object->AddComponent<VideoPlayer>();
        target = RenderTexture::Create(32, 32, 16);
        player->SetTargetTexture(target);
    }
    void TearDown() override { FileSystem::Remove(clip); }

    // The limit is wall-clock time because decoding runs on another thread and a fixed number of
    // steps could finish before it.
    template <typename Condition> bool StepUntil(Condition condition)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < until)
            world.Step();
        // Asked once more, so a condition met by the last step still counts.
        return condition();
    }

    engine::testing::World world;
    std::string clip;
    SceneObject* object = nullptr;
    VideoPlayer* player = nullptr;
    RenderTexture* target = nullptr;
};

TEST_F(VideoPlayerTest, PreparesOnItsThreadAndPlaysFramesIntoTheTextureInALoop)
{
    int prepared = 0;
    player->prepareCompleted.Add([&] { ++prepared; });
    player->SetUrl("file://" + clip);
    player->Prepare();
    EXPECT_FALSE(player->IsPrepared()) << "preparing never completes inside the call";
    ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->FramesShown(), 0) << "nothing is shown before Play";

    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->FramesShown() > 0; }));
    EXPECT_TRUE(player->IsPlaying());
    // Frames are scaled to the target; the first frame's red is 40.
    EXPECT_NEAR(target->GetTexel(16, 16).r, 40, 6);
    EXPECT_NEAR(target->GetTexel(16, 16).g, 200, 6);

    // Five frames at 10 per second: after well over one loop the player still shows frames.
    const int before = player->FramesShown();
    world.StepSeconds(1.2f);
    // Eight more frames exceed the clip's five, so the count cannot be reached without looping.
    ASSERT_TRUE(StepUntil([&] { return player->FramesShown() >= before + 8; }));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(prepared, 1);
}

TEST_F(VideoPlayerTest, PauseHoldsTheFrameAndTimeZeroStartsOver)
{
    player->SetUrl(clip);
    // Play is called without Prepare, so it has to lead to a prepared clip by itself.
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->FramesShown() > 2; }));
    player->Pause();
    const int held = player->FramesShown();
    world.StepSeconds(0.5f);
    EXPECT_EQ(player->FramesShown(), held);
    EXPECT_FALSE(player->IsPlaying());

    player->SetTime(0);
    player->Play();
    // The count carries on across SetTime, so the first value above the held one marks the first
    // new frame.
    ASSERT_TRUE(StepUntil([&] { return player->FramesShown() > held; }));
    EXPECT_NEAR(target->GetTexel(3, 3).r, 40, 6) << "the clip's first frame again";
}

TEST_F(VideoPlayerTest, AFileThatIsNotAVideoRaisesOneErrorOnTheMainThread)
{
    const std::string bad = FileSystem::Join(Application::TemporaryCachePath(), "not-a-video.mp4");
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(bad, "this is text"));
    std::vector<std::string> errors;
    bool prepared = false;
    player->errorReceived.Add([&](const std::string& message) { errors.push_back(message); });
    player->prepareCompleted.Add([&] { prepared = true; });
    for (const std::string& path : {bad, FileSystem::Join(Application::TemporaryCachePath(), "missing.mp4")})
    {
        errors.clear();
        player->SetUrl(path);
        player->Prepare();
        ASSERT_TRUE(StepUntil([&] { return !errors.empty(); })) << path;
        // Extra steps give a repeated error time to arrive before the count is checked.
        world.Step(3);
        EXPECT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_FALSE(player->IsPrepared());
        EXPECT_FALSE(prepared);
    }
    FileSystem::Remove(bad);
}

TEST_F(VideoPlayerTest, DestroyingAPlayingPlayerStopsItsThread)
{
    player->SetUrl(clip);
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->FramesShown() > 0; }));
    Object::Destroy(object);
    world.Step(2);
    SUCCEED() << "the decoder thread was joined without a hang or a write into a freed texture";
}
} // namespace
