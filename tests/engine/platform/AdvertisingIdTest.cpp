/*
 * Checks that a request for the advertising id is answered through a callback one frame later,
 * with the values held by the loaded DesktopServices asset. The first test changes that asset,
 * asks, and steps the world to let the answer through. The second reads the asset as it was
 * authored.
 */
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/store/DesktopServices.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
// One call of the callback, with the frame count at the time it ran.
struct Answer
{
    int64_t frame;
    std::string id;
    bool tracking;
    std::string error;
};

TEST(AdvertisingIdTest, AnsweredOnTheNextFrameWithTheConfiguredId)
{
    engine::testing::World world;
    RegisterEngineTypes();
    Content::SetRoot(CRAFTBALL_CONTENT_DIR);
    // The loaded asset goes with the world, so the changes below stay in this test.
    auto* services = Resources::Load<DesktopServices>("DesktopServices");
    ASSERT_NE(services, nullptr);
    services->m_advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    services->m_trackingEnabled = false;

    std::vector<Answer> answers;
    world.Step();
    const int64_t askedIn = Time::FrameCount();
    // The callback holds answers by reference, so the vector must live until the step that
    // delivers it.
    ASSERT_TRUE(AdvertisingId::RequestAsync(
        [&](const std::string& id, bool tracking, const std::string& error) {
            answers.push_back({Time::FrameCount(), id, tracking, error});
        }));
    EXPECT_TRUE(answers.empty()) << "never in the asking frame";
    // Posted answers run at the start of the next frame, before its clock advances.
    world.Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].frame, askedIn);
    // A further step shows that one request gives one answer and is not repeated.
    world.Step();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_FALSE(answers[0].tracking);
    EXPECT_EQ(answers[0].error, "");
    // Without a callback there is nobody to answer, so the request is refused.
    EXPECT_FALSE(AdvertisingId::RequestAsync(nullptr));
}

TEST(AdvertisingIdTest, TheAuthoredAssetGivesNoId)
{
    engine::testing::World world;
    RegisterEngineTypes();
    Content::SetRoot(CRAFTBALL_CONTENT_DIR);
    EXPECT_NE(Resources::Load<DesktopServices>("DesktopServices"), nullptr);
    EXPECT_EQ(DesktopServices::Get().m_advertisingId, "");
}
} // namespace
