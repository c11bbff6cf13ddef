/*
 * Drives the consent controller from start to decision against a scripted loopback server, and
 * checks what it returns, stores, logs and announces. A start builds a model over the stored
 * preferences and a web task on a scene object, hands both to the controller, and steps frames
 * until the task holds true (ask the player) or false (no dialog). Notices collect as strings in
 * one vector, so their order is checked together with their values. Preferences outlive a model,
 * which lets a test run several starts in a row or plant an earlier answer. The last tests cover
 * the answer parser and a controller built without model or task.
 */
#include "ConsentTestSupport.h"

#include "engine/object/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "services/consent/GdprController.h"
#include "services/consent/GdprLinksSettings.h"
#include "services/consent/GdprModel.h"
#include "services/consent/GdprResponse.h"
#include "services/consent/PreferencesDataStorage.h"
#include "services/consent/WWWTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace GDPR;
using consenttest::NoticeRecorder;
using engine::Preferences;

namespace
{
// Fixture for one simulated installation. The controller is built on references to the model and
// task and a pointer to the settings, so those are declared before it and are destroyed after it.
class GdprControllerTest : public consenttest::ConsentTest
{
  protected:
    GdprControllerTest()
    {
        // The scene is made before the object that carries the routine host, on which each web
        // task here is built. The fixture keeps only a plain pointer to that component and never
        // deletes it.
        world.MakeScene();
        host = engine::SceneObject::Create("Host")->AddComponent<consenttest::RoutineHost>();
        settings.ProdCheckServerURL = server.Url("/region");
    }

    /// One start: a new model and controller over the stored preferences, run until the state is known.
    std::optional<bool> Start()
    {
        // The old controller goes first because it was built on the model and task that the next
        // two lines replace. On a second call this leaves the stored preferences as the only link
        // to the previous start.
        controller.reset();
        model = std::make_unique<GdprModel>(storage);
        task = std::make_unique<WWWTask>(*host);
        controller = std::make_unique<GdprController>(*model, *task, &settings);
        controller->Initialize();
        engine::Task<bool> state = controller->GetGdprState();
        // Both calls must hand out the same task, so a caller that asks for the dialog and one
        // that asks for the state see one result.
        EXPECT_TRUE(state == controller->ShowGdprDialog());
        // Scaled time stands still, so the check's 5 s limit waits for the loopback answer however
        // slowly the machine runs.
        engine::Time::SetTimeScale(0.f);
        StepUntil([&] { return state.IsCompleted(); });
        // The time scale is static, so it is put back before the early return below and a start
        // that never completes does not leave time frozen.
        engine::Time::SetTimeScale(1.f);
        // An empty result keeps "never completed" apart from "no dialog": compared with true or
        // false it is unequal to both, so the calling test fails either way.
        if (!state.IsCompleted())
            return std::nullopt;
        return state.Result();
    }

    // Tells which keys exist, whatever their values. The order is that of the list here, not the
    // order of writing, so results can be compared with a fixed vector.
    std::vector<std::string> StoredKeys() const
    {
        std::vector<std::string> keys;
        for (const char* key : {"FirstRun", "DialogShown", "DialogType", "AcceptPrivacyPolicy",
                                "ShareAdvertisementData", "ShareAnalyticsAndSupportData"})
            if (Preferences::HasKey(key))
                keys.push_back(key);
        return keys;
    }

    consenttest::RoutineHost* host = nullptr;
    GdprLinksSettings settings;
    PreferencesDataStorage storage;
    std::unique_ptr<GdprModel> model;
    std::unique_ptr<WWWTask> task;
    std::unique_ptr<GdprController> controller;
    // Declared before the recorder, which is constructed over it.
    std::vector<std::string> notices;
    NoticeRecorder recorder{notices};
};

// One server answer and the outcome of a start that receives it. The age counts only in rows that
// show a dialog; the test expects 0 in the others.
struct AnswerCase
{
    const char* name;
    int status;
    std::string body;
    bool showDialog;
    DialogType stored;
    int minAge;
    std::vector<std::string> notices;
    // Printed by name, so the discovered test names stay the same from build to build.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class RegionAnswerTest : public GdprControllerTest, public ::testing::WithParamInterface<AnswerCase>
{
};

// What a start announces when no dialog is needed: both kinds of sharing granted, then acceptance.
// The choices themselves are not stored, as the key check in the test below shows.
const std::vector<std::string> GrantedForThisRun = {"ads(1)", "analytics(1)", "accepted"};

TEST_P(RegionAnswerTest, TheAnswerDecidesTheDialog)
{
    const AnswerCase& c = GetParam();
    server.Script("/region", {c.status, c.body});
    EXPECT_EQ(Start(), c.showDialog);
    EXPECT_EQ(model->DialogType(), c.stored);
    // The age in the answer is dropped when no dialog follows: the row CapitalsAreNone sends 16
    // and the model still reads 0.
    EXPECT_EQ(model->MinAge(), c.showDialog ? c.minAge : 0);
    EXPECT_EQ(notices, c.notices);
    // A dialog is marked shown before the player confirms; without one only the type is stored.
    const std::vector<std::string> expectedKeys =
        c.showDialog ? std::vector<std::string>{"FirstRun", "DialogShown", "DialogType"}
                     : std::vector<std::string>{"FirstRun", "DialogType"};
    EXPECT_EQ(StoredKeys(), expectedKeys);
    // Stops the test here if the count is wrong, since the next line indexes the first request.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
}

// A missing age does not prevent the dialog, it only reads 0. The status outranks the body:
// NotFound carries a valid "none" and still asks for GDPR. An unknown or missing dialog type in a
// valid object means no dialog, whereas a body that is no JSON object counts as a failure.
INSTANTIATE_TEST_SUITE_P(
    Answers, RegionAnswerTest,
    ::testing::Values(
        AnswerCase{"Ccpa",
                   200,
                   R"({"dialogType":"ccpa","minAge":13,"country":"US"})",
                   true,
                   DialogType::CCPA,
                   13,
                   {}},
        AnswerCase{"Gdpr",
                   200,
                   R"({"dialogType":"gdpr","minAge":16,"country":"DE"})",
                   true,
                   DialogType::GDPR,
                   16,
                   {}},
        AnswerCase{"GdprWithoutAge", 200, R"({"dialogType":"gdpr"})", true, DialogType::GDPR, 0, {}},
        AnswerCase{"CapitalsAreNone", 200, R"({"dialogType":"GDPR","minAge":16})", false, DialogType::None, 0,
                   GrantedForThisRun},
        AnswerCase{"None", 200, R"({"dialogType":"none","minAge":0,"country":"BR"})", false, DialogType::None,
                   0, GrantedForThisRun},
        AnswerCase{"NoDialogTypeMember", 200, R"({"country":"JP"})", false, DialogType::None, 0,
                   GrantedForThisRun},
        // Failures ask for the GDPR dialog with age 16.
        AnswerCase{"NotFound", 404, R"({"dialogType":"none"})", true, DialogType::GDPR, 16, {}},
        AnswerCase{"ServerError", 500, "", true, DialogType::GDPR, 16, {}},
        AnswerCase{"NotJson", 200, "<html>captive portal</html>", true, DialogType::GDPR, 16, {}},
        AnswerCase{"JsonButNoObject", 200, "[1,2]", true, DialogType::GDPR, 16, {}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(GdprControllerTest, ABodyThatIsNotJsonIsLoggedAsAnError)
{
    server.Script("/region", {200, "not json"});
    ASSERT_EQ(Start(), true);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Error, "GDPR: the region answer is not a JSON object"));
}

TEST_F(GdprControllerTest, NoServerAsksForTheGdprDialog)
{
    // The inner scope takes a port from a real server and then destroys it, so by the time of the
    // request nothing of this test listens there and the connection fails.
    int closedPort = 0;
    {
        testsupport::LoopbackServer gone;
        closedPort = gone.Port();
    }
    settings.ProdCheckServerURL = "http://127.0.0.1:" + std::to_string(closedPort) + "/region";
    EXPECT_EQ(Start(), true);
    EXPECT_EQ(model->MinAge(), 16);
    // An unreachable server is logged as a warning, while an unreadable body is logged as an
    // error; the player is asked in both cases.
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "GDPR: the region check failed"));
}

// Builds the controller by hand instead of calling Start(), which stops scaled time and would keep
// the five second limit from ever being reached.
TEST_F(GdprControllerTest, AStalledCheckEndsAfterFiveSecondsOfScaledFrameTime)
{
    server.Script("/region", {.status = 200, .body = R"({"dialogType":"none"})", .stall = true});
    engine::Time::SetTimeScale(0.5f);
    model = std::make_unique<GdprModel>(storage);
    task = std::make_unique<WWWTask>(*host);
    controller = std::make_unique<GdprController>(*model, *task, &settings);
    controller->Initialize();
    engine::Task<bool> state = controller->GetGdprState();
    // At half speed 5 s of scaled time take 10 s of frames (600 at 60 per second).
    world.Step(590);
    EXPECT_FALSE(state.IsCompleted());
    world.Step(15);
    // Released only after the frames have run, so the scripted "none" cannot be what completed the
    // task.
    server.Release();
    ASSERT_TRUE(state.IsCompleted());
    EXPECT_TRUE(state.Result());
    EXPECT_EQ(model->DialogType(), DialogType::GDPR);
    EXPECT_EQ(model->MinAge(), 16);
    engine::Time::SetTimeScale(1.f);
}

TEST_F(GdprControllerTest, AcceptingStoresTheChoicesThenRaisesTheNoticesAndTheConsentEvent)
{
    server.Script("/region", {200, R"({"dialogType":"gdpr","minAge":16})"});
    ASSERT_EQ(Start(), true);
    EXPECT_FALSE(controller->SettingsAvailable());
    // Drops what the start recorded, so the two entries counted below come from the acceptance
    // alone.
    recording.Clear();

    controller->AcceptPrivacyPolicy(false, true);
    EXPECT_EQ(notices, (std::vector<std::string>{"ads(0)", "analytics(1)", "accepted"}));
    EXPECT_TRUE(controller->SettingsAvailable());
    EXPECT_FALSE(controller->IsAdvertisementDataSharing());
    EXPECT_TRUE(controller->IsAnalyticsDataSharing());
    // Three keys from the shown dialog plus three from the acceptance: the two choices and the
    // acceptance itself.
    EXPECT_EQ(StoredKeys().size(), 6u);
    // The consent event waits for the advertising id, which comes in the next frame.
    EXPECT_TRUE(recording.Entries().empty());
    world.Step();
    const auto entries = recording.Entries();
    ASSERT_EQ(entries.size(), 2u);
    // rfind with position 0 is a prefix test; the date after it changes with each run and is left
    // out.
    EXPECT_EQ(entries[0].rfind("analytics4.LogEvent(gdpr_accepted, date_time=", 0), 0u) << entries[0];
}

// Plants the preferences of a player who has already confirmed. Such a start takes its notices
// from the stored values and finishes inside GetGdprState(), with no frame stepped.
TEST_F(GdprControllerTest, AcceptedEarlierReplaysAtOnceWithoutARequest)
{
    Preferences::SetInt("FirstRun", 1);
    Preferences::SetInt("DialogShown", 1);
    Preferences::SetInt("AcceptPrivacyPolicy", 1);
    Preferences::SetInt("ShareAdvertisementData", 1);
    Preferences::SetInt("ShareAnalyticsAndSupportData", 0);

    model = std::make_unique<GdprModel>(storage);
    task = std::make_unique<WWWTask>(*host);
    controller = std::make_unique<GdprController>(*model, *task, &settings);
    controller->Initialize();
    // The task is complete before the first notice runs.
    GDPR::GdprController::ShareAdvertisementDataValueSet().Add(
        [&](bool)
        { notices.push_back(controller->ShowGdprDialog().IsCompleted() ? "task done" : "task open"); });
    engine::Task<bool> state = controller->GetGdprState();
    ASSERT_TRUE(state.IsCompleted());
    EXPECT_FALSE(state.Result());
    // "task done" follows "ads(1)" because the lambda subscribed after the recorder to the same
    // event.
    EXPECT_EQ(notices, (std::vector<std::string>{"ads(1)", "task done", "analytics(0)", "accepted"}));
    world.Step(5);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(recording.Entries().empty()) << "a replay sends no consent event";
}

// The second start finds the dialog shown but no acceptance, so it asks the server again instead
// of replaying. The "none" answer then raises the granting notices, yet the stored flags stay
// false and a later start is not bound by them.
TEST_F(GdprControllerTest, AskedButNotConfirmedAndNowNoDialogGrantsForThisRunOnly)
{
    server.Script("/region", {200, R"({"dialogType":"gdpr","minAge":16})"});
    ASSERT_EQ(Start(), true);
    server.Script("/region", {200, R"({"dialogType":"none"})"});
    notices.clear();
    ASSERT_EQ(Start(), false);
    EXPECT_EQ(notices, GrantedForThisRun);
    EXPECT_TRUE(model->DialogShown());
    EXPECT_FALSE(model->AcceptPrivacyPolicy());
    EXPECT_FALSE(model->ShareAdvertisementData());
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(GdprControllerTest, LaterChoiceChangesRaiseOnlyTheirOwnNotice)
{
    server.Script("/region", {200, R"({"dialogType":"ccpa","minAge":13})"});
    ASSERT_EQ(Start(), true);
    controller->AcceptPrivacyPolicy(true, true);
    notices.clear();
    // The setters are called on the model, yet the notices reach a recorder that was never given
    // it. Advertising was already true, so a write raises its notice even when the value does not
    // change.
    model->SetShareAnalyticsAndSupportDataNotify(false);
    model->SetShareAdvertisementDataNotify(true);
    EXPECT_EQ(notices, (std::vector<std::string>{"analytics(0)", "ads(1)"}));
}

TEST_F(GdprControllerTest, AFailingSubscriberStopsNoOtherAndIsLogged)
{
    GdprController::ResetForTests();
    std::vector<std::string> calls;
    // The throwing subscriber is added first, so the second call proves that its exception does
    // not end the round.
    GdprController::PrivacyPolicyAccepted().Add([] { throw std::runtime_error("ads network down"); });
    GdprController::PrivacyPolicyAccepted().Add([&] { calls.push_back("waiter"); });
    server.Script("/region", {200, R"({"dialogType":"none"})"});
    ASSERT_EQ(Start(), false);
    EXPECT_EQ(calls, std::vector<std::string>{"waiter"});
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Error,
                             "GdprController: a PrivacyPolicyAccepted subscriber failed: ads network down"));
}

// Names match by exact text, with no case folding or trimming, and anything else means None.
TEST(GdprResponseTest, DialogTypeNamesAreExact)
{
    for (const auto& [text, type] :
         std::vector<std::pair<std::string, DialogType>>{{"gdpr", DialogType::GDPR},
                                                         {"ccpa", DialogType::CCPA},
                                                         {"GDPR", DialogType::None},
                                                         {"Ccpa", DialogType::None},
                                                         {" gdpr", DialogType::None},
                                                         {"", DialogType::None},
                                                         {"none", DialogType::None}})
        EXPECT_EQ(GdprResponse::GetDialogType(text), type) << text;
    // A member of the wrong type falls back to its default without failing the whole object: the
    // number 3 is not taken as text, nor the text "16" as a number.
    const auto typed = GdprResponse::FromJson(R"({"dialogType": 3, "minAge": "16", "country": null})");
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->dialogType, "");
    EXPECT_EQ(typed->minAge, 0);
    EXPECT_EQ(typed->country, "");
}

} // namespace

namespace
{
// This controller has no model and answers from the preferences directly. Settings are available
// when the shown key exists, even holding 0, and the acceptance is exactly 1; a stored 2 does not
// count.
TEST(GdprControllerFlagsTest, AControllerOfItsOwnReadsTheStoredFlags)
{
    engine::testing::World world;
    struct Row
    {
        std::optional<int> shown;
        int accepted;
        bool available;
    };
    for (const Row& row :
         std::vector<Row>{{std::nullopt, 1, false}, {0, 1, true}, {1, 1, true}, {1, 0, false}, {1, 2, false}})
    {
        // The rows share one world, so the key left by the previous row must go before a row that
        // expects it to be absent.
        engine::Preferences::DeleteKey(GDPR::GdprController::DialogShownKey);
        if (row.shown)
            engine::Preferences::SetInt(GDPR::GdprController::DialogShownKey, *row.shown);
        engine::Preferences::SetInt(GDPR::GdprController::AcceptPrivacyPolicyKey, row.accepted);
        EXPECT_EQ(GDPR::GdprController().SettingsAvailable(), row.available) << row.accepted;
    }
}

// With no task to ask, the result is ready at once, without a frame, and is the same "ask the
// player" that a failed check gives.
TEST(GdprControllerFlagsTest, WithoutARegionCheckTheStartAsksAsForAFailedCheck)
{
    engine::testing::World world;
    GDPR::GdprController controller;
    controller.Initialize();
    engine::Task<bool> state = controller.GetGdprState();
    ASSERT_TRUE(state.IsCompleted());
    EXPECT_TRUE(state.Result());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "GdprController: no region check attached"));
    // The events and other static state outlive the local controller, and this test has no fixture
    // to reset them.
    GDPR::GdprController::ResetForTests();
}
} // namespace
