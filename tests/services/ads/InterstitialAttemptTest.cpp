#include "core/locator/Globals.h"
#include "core/locator/SceneServicesTestSupport.h"
#include "core/state/GameData.h"
#include "crafting/model/ModelController.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "services/ads/DesktopMediation.h"
#include "services/ads/Mediation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The shipped ads configuration: the first interstitial on level 1 from the Paint step on, 20 s apart.
struct AttemptCase
{
    const char* name;
    int level;
    GameStep step;
    bool loaded;
    float secondsSinceStart;
    bool shows;
};

class InterstitialAttemptTest : public scenetest::SceneServicesTest,
                                public ::testing::WithParamInterface<AttemptCase>
{
  protected:
    InterstitialAttemptTest()
    {
        GameData::ResetForTests();
        Mediation::ResetForTests(
            [this]
            {
                auto client = std::make_unique<DesktopMediation>();
                m_client = client.get();
                return client;
            });
        Mediation::Initialize();
        auto* globals = engine::SceneObject::Create("Globals")->AddComponent<Globals>();
        controller = globals->GetSceneObject()->AddComponent<ModelController>();
        globals->modelController = controller;
    }
    ~InterstitialAttemptTest() override
    {
        Mediation::ResetForTests();
        GameData::ResetForTests();
    }

    // Frames until the clock has moved on by the seconds (the frame rate is the scene's, not the world's).
    void Advance(float seconds)
    {
        const float until = engine::Time::RealtimeSinceStartup() + seconds;
        while (engine::Time::RealtimeSinceStartup() < until)
            world.Step();
    }

    std::vector<std::string> Shown() const { return m_client->Interstitials(); }

    ModelController* controller = nullptr;
    DesktopMediation* m_client = nullptr;
};

TEST_P(InterstitialAttemptTest, ShowsOnlyPastTheLevelAndStepWithOneLoadedAfterThePacingTime)
{
    const AttemptCase& c = GetParam();
    GameData::LeveIndex()->SetValue(c.level);
    controller->SetCurrentStep(c.step);
    m_client->SetInterstitialLoaded(c.loaded);
    Advance(c.secondsSinceStart);
    int shownEvents = 0;
    Mediation::OnAdShown().Subscribe(
        [&](Mediation::AdType type)
        {
            EXPECT_EQ(type, Mediation::AdType::Interstitial);
            ++shownEvents;
        });
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("inside_level");
    EXPECT_EQ(Shown(), c.shows ? std::vector<std::string>{"inside_level"} : std::vector<std::string>{});
    EXPECT_EQ(shownEvents, c.shows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Gate, InterstitialAttemptTest,
    ::testing::Values(AttemptCase{"FirstLevel", 0, GameStep::Test, true, 21.f, false},
                      AttemptCase{"StartLevelBeforePaint", 1, GameStep::Polish, true, 21.f, false},
                      AttemptCase{"StartLevelAtPaint", 1, GameStep::Paint, true, 21.f, true},
                      AttemptCase{"LaterLevelAnyStep", 2, GameStep::IncreaseSize, true, 21.f, true},
                      AttemptCase{"NoneLoaded", 2, GameStep::Hammer, false, 21.f, false},
                      AttemptCase{"BeforeTheTimeOut", 2, GameStep::Hammer, true, 19.f, false}),
    [](const ::testing::TestParamInfo<AttemptCase>& info) { return std::string(info.param.name); });

TEST_F(InterstitialAttemptTest, AShownInterstitialRestartsThePacingClock)
{
    GameData::LeveIndex()->SetValue(3);
    Advance(21.f);
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("inside_level");
    Advance(10.f);
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("inside_level");
    EXPECT_EQ(Shown().size(), 1u) << "10 s after the last one";
    Advance(11.f);
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("outside_level");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"inside_level", "outside_level"}));
    EXPECT_EQ(Mediation::LastInterstitialPlacement(), "outside_level");
}

} // namespace
