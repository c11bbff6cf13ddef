/*
 * Checks when a timed interstitial request gets as far as the SDK's show call. A table of cases
 * varies level, crafting step, load state and waiting time one attempt at a time, and a second
 * test makes three attempts in a row to follow the pacing clock. Both go through Attempt, which
 * compares the SDK's show count before and after the request, so a refusal is seen as an unchanged
 * count.
 */
#include "core/locator/Globals.h"
#include "core/locator/SceneServicesTestSupport.h"
#include "core/state/GameData.h"
#include "crafting/model/ModelController.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/Mediation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The shipped ads configuration: the first interstitial on level 1 from the Paint step on, 20 s apart.
struct AttemptCase
{
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    int level;
    GameStep step;
    bool loaded;
    // Real seconds before the attempt; the cases use 19 and 21 to stand on either side of the 20
    // s.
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
        rig = std::make_unique<adstest::AdsRig>();
        rig->sdk->interstitialReady = true;
        // The controller is hung on Globals so that the step a test sets on it is the one the
        // level and step gate sees.
        auto* globals = engine::SceneObject::Create("Globals")->AddComponent<Globals>();
        controller = globals->GetSceneObject()->AddComponent<ModelController>();
        globals->modelController = controller;
    }
    ~InterstitialAttemptTest() override
    {
        rig.reset();
        GameData::ResetForTests();
    }

    // Frames until the clock has moved on by the seconds (the frame rate is the scene's, not the world's).
    void Advance(float seconds)
    {
        const float until = engine::Time::RealtimeSinceStartup() + seconds;
        while (engine::Time::RealtimeSinceStartup() < until)
            world.Step();
    }

    // The placements of the interstitials shown, in order.
    std::vector<std::string> Shown() const { return m_shown; }
    void Attempt(const std::string& placement)
    {
        const size_t before = ShowCalls();
        Mediation::ShowInterstitialWithAnalyticsAfterTimer(placement);
        if (ShowCalls() > before)
            m_shown.push_back(Mediation::LastInterPlacement());
        // Made ready again after each attempt, shown or refused, so that a later refusal in the
        // same test comes from the clock and not from a missing load.
        rig->sdk->interstitialReady = true;
    }
    size_t ShowCalls() const
    {
        const auto calls = rig->sdk->Calls();
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), "ShowInterstitial"));
    }

    std::unique_ptr<adstest::AdsRig> rig;
    ModelController* controller = nullptr;
    std::vector<std::string> m_shown;
};

TEST_P(InterstitialAttemptTest, ShowsOnlyPastTheLevelAndStepWithOneLoadedAfterThePacingTime)
{
    const AttemptCase& c = GetParam();
    GameData::LeveIndex()->SetValue(c.level);
    controller->SetCurrentStep(c.step);
    // Overrides the ready state set by the constructor and must come before Attempt, which sets it
    // back to true only after the request.
    rig->sdk->interstitialReady = c.loaded;
    Advance(c.secondsSinceStart);
    int shownEvents = 0;
    Mediation::OnAdShown().Subscribe(
        [&](Mediation::AdType type)
        {
            EXPECT_EQ(type, Mediation::AdType::Interstitial);
            ++shownEvents;
        });
    Attempt("inside_level");
    EXPECT_EQ(Shown(), c.shows ? std::vector<std::string>{"inside_level"} : std::vector<std::string>{});
    EXPECT_EQ(shownEvents, c.shows ? 1 : 0);
}

// Each refused case has a partner that shows or misses by one condition. StartLevelBeforePaint and
// StartLevelAtPaint differ in the step alone, false and true; from level 2 on even IncreaseSize
// passes; BeforeTheTimeOut has level and load in order but waits only 19 s.
INSTANTIATE_TEST_SUITE_P(
    Gate, InterstitialAttemptTest,
    ::testing::Values(AttemptCase{"FirstLevel", 0, GameStep::Test, true, 21.f, false},
                      AttemptCase{"StartLevelBeforePaint", 1, GameStep::Polish, true, 21.f, false},
                      AttemptCase{"StartLevelAtPaint", 1, GameStep::Paint, true, 21.f, true},
                      AttemptCase{"LaterLevelAnyStep", 2, GameStep::IncreaseSize, true, 21.f, true},
                      AttemptCase{"NoneLoaded", 2, GameStep::Hammer, false, 21.f, false},
                      AttemptCase{"BeforeTheTimeOut", 2, GameStep::Hammer, true, 19.f, false}),
    [](const ::testing::TestParamInfo<AttemptCase>& info) { return std::string(info.param.name); });

// Runs once without a parameter, so GetParam must not be called here. The attempts fall at 21, 31
// and 42 s: the second is 10 s after a show and refused, the third 21 s after it and shown. As the
// third comes only 11 s after the refusal, a refused attempt leaves the clock alone.
TEST_F(InterstitialAttemptTest, AShownInterstitialRestartsThePacingClock)
{
    GameData::LeveIndex()->SetValue(3);
    Advance(21.f);
    Attempt("inside_level");
    Advance(10.f);
    Attempt("inside_level");
    EXPECT_EQ(Shown().size(), 1u) << "10 s after the last one";
    Advance(11.f);
    Attempt("outside_level");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"inside_level", "outside_level"}));
    EXPECT_EQ(Mediation::LastInterPlacement(), "outside_level");
}

} // namespace
