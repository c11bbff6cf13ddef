#include "services/remote_config/ObservableBool.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "services/remote_config/UnscaledTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(ObservableBoolTest, ASubscriptionHearsOnlyLaterChangesUntilDisposed)
{
    ObservableBool flag;
    std::vector<std::string> heard;
    Disposable first =
        flag.SubscribeToChanges([&heard](bool v) { heard.push_back("first " + std::to_string(v)); });
    Disposable second;
    second = flag.SubscribeToChanges(
        [&heard, &second](bool v)
        {
            heard.push_back("second " + std::to_string(v));
            second.Dispose(); // one-shot from inside its own call
        });
    flag.SetValue(false); // no change
    flag.SetValue(true);
    flag.SetValue(false);
    first.Dispose();
    first.Dispose();
    flag.SetValue(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "first 0"}));
    EXPECT_EQ(flag.SubscriberCount(), 0u);
    EXPECT_TRUE(flag.Value());
}

TEST(ObservableBoolTest, DisposingAfterTheValueIsGoneDoesNothing)
{
    Disposable late;
    {
        ObservableBool flag;
        late = flag.SubscribeToChanges([](bool) {});
    }
    late.Dispose();
}

TEST(UnscaledTimerTest, FiresOnceAfterItsUnscaledSecondsEvenWithTimeStopped)
{
    engine::testing::World world;
    engine::Time::SetTimeScale(0.f);
    int fired = 0;
    UnscaledTimer::Start(1.f, [&fired] { ++fired; });
    Disposable cancelled = UnscaledTimer::Start(1.f, [&fired] { fired += 100; });
    cancelled.Dispose();
    world.StepSeconds(0.9f);
    EXPECT_EQ(fired, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(fired, 1);
    world.StepSeconds(2.f);
    EXPECT_EQ(fired, 1);
    engine::Time::SetTimeScale(1.f);
}
} // namespace
