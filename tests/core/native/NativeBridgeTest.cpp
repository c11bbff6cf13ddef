/*
 * Tests the native facades by comparing the calls recorded at the bridge with the expected class,
 * method and arguments. Answers from the platform are simulated by calling
 * Utils::OnNativeDialogClicked, which passes the button to the pending alert callback. The
 * remaining tests cover vibration throttling, the cached documents folder, and plain helpers for
 * streams, JSON text and app links that need no bridge.
 */
#include "core/native/FileUtils.h"
#include "core/native/StoreUtils.h"
#include "core/native/Twitter.h"
#include "core/native/Utils.h"
#include "core/native/Vibrator.h"
#include "core/native/VibratorAndroid.h"
#include "core/startup/GlobalConfigSeam.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/testing/World.h"

#include "core/CoreTestSupport.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
class NativeBridgeTest : public ::testing::Test
{
  protected:
    engine::testing::World world;
    coretest::Recording recording;
    // Built from recording, so it must be declared after it.
    coretest::CoreStatics statics{recording};
    std::vector<std::string> answers;
};

// Not each argument travels on: the service type and the two numbers of Tweet are left out, as is
// the first argument of OpenAppOrInGameStore. Empty button texts are passed as empty strings, and
// an alert without a callback is allowed.
TEST_F(NativeBridgeTest, CallsReachTheJavaMethodsWithTheirArgumentsInOrder)
{
    Utils::ShowSystemAlert("T", "M", "OK", "", "More", nullptr);
    VibratorAndroid::Vibrate(30, 128);
    Twitter::Tweet(Twitter::ServiceType::Weibo, "hello", "/tmp/a.png", 1, 2);
    StoreUtils::OpenAppOrInGameStore("ignored", "app.id");
    Utils::OpenDeveloperStore("dev");
    Utils::ShowToast("hi");
    EXPECT_EQ(statics.bridge->CallTexts(),
              (std::vector<std::string>{
                  "Utils.showAlertDialog(\"T\", \"M\", \"OK\", \"\", \"More\")", "Vibrator.vibrate(30, 128)",
                  "Twitter.chooser(\"hello\", \"/tmp/a.png\")", "StoreUtils.openAppOrInGameStore(\"app.id\")",
                  "StoreUtils.openDeveloperStore(\"dev\")", "Utils.showToast(\"hi\")"}));
}

// There is one slot for a pending callback. The second alert takes it over, the first click
// empties it, and the second click finds nothing to call, which leaves a single answer.
TEST_F(NativeBridgeTest, ASecondAlertDropsTheFirstCallbackWithAnErrorLine)
{
    Utils::ShowSystemAlert("a", "", "OK", "", "",
                           [this](int b) { answers.push_back("first " + std::to_string(b)); });
    Utils::ShowSystemAlert("b", "", "OK", "", "",
                           [this](int b) { answers.push_back("second " + std::to_string(b)); });
    Utils::OnNativeDialogClicked(1);
    Utils::OnNativeDialogClicked(1);

    EXPECT_EQ(answers, std::vector<std::string>{"second 1"});
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Alert callback is not null"});
}

// The slot has to be emptied before the callback runs. Clearing it afterwards would throw away the
// alert opened inside, and leaving it filled would log the error checked at the end.
TEST_F(NativeBridgeTest, ACallbackThatOpensTheNextAlertKeepsItPending)
{
    Utils::ShowSystemAlert("a", "", "OK", "", "",
                           [this](int)
                           {
                               answers.push_back("first");
                               Utils::ShowSystemAlert("b", "", "OK", "", "",
                                                      [this](int) { answers.push_back("second"); });
                           });
    Utils::OnNativeDialogClicked(0);
    EXPECT_TRUE(Utils::HasPendingAlert());
    Utils::OnNativeDialogClicked(0);
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0u);
}

struct RateCase
{
    int button;
    // Calls expected after the dialog itself; empty when the button does nothing.
    std::vector<std::string> expected;
};

// Adds the parameter through WithParamInterface because the fixture already derives from Test,
// which TestWithParam would bring in a second time.
class RateDialogTest : public NativeBridgeTest, public ::testing::WithParamInterface<RateCase>
{
};

// Button 0 opens the store, 1 and 2 do not. The extra click on 0 would add another store call in
// each row if the callback outlived the first click.
TEST_P(RateDialogTest, OnlyTheRateButtonOpensTheOwnStorePage)
{
    Utils::ShowRatePopup("Rate", "Like it?", "Rate", "Later");
    Utils::OnNativeDialogClicked(GetParam().button);
    Utils::OnNativeDialogClicked(0); // no pending callback any more
    std::vector<std::string> expected = {
        "Utils.showAlertDialog(\"Rate\", \"Like it?\", \"Rate\", \"Later\", \"\")"};
    expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(statics.bridge->CallTexts(), expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RateDialogTest,
                         ::testing::Values(RateCase{0, {"StoreUtils.openStore(\"com.example.game\")"}},
                                           RateCase{1, {}}, RateCase{2, {}}),
                         testsupport::RowName());

// Of 15 calls 7 get through: PaintCube (25) and DropCube (50) once each, as their first call is
// free and the rest fall within the rate, and GearSuccess (45) all five times because it is not
// throttled. DropCube passing right after PaintCube shows that each pattern keeps its own time.
TEST_F(NativeBridgeTest, ThrottledPatternsVibrateOncePerRateAndEachOnItsOwn)
{
    GlobalConfigSeam::SetTapticRate(1e9f); // no call below is a rate apart, however slow the machine
    for (int i = 0; i < 5; ++i)
    {
        Vibrator::PaintCube();
        Vibrator::DropCube();
        Vibrator::GearSuccess();
    }
    EXPECT_EQ(
        statics.bridge->CallTexts(),
        (std::vector<std::string>{"Vibrator.vibrate(25)", "Vibrator.vibrate(50)", "Vibrator.vibrate(45)",
                                  "Vibrator.vibrate(45)", "Vibrator.vibrate(45)", "Vibrator.vibrate(45)",
                                  "Vibrator.vibrate(45)"}));
}

// With a rate of 0 two calls in direct succession both go through, so no minimum gap remains.
TEST_F(NativeBridgeTest, AZeroRateDoesNotThrottle)
{
    GlobalConfigSeam::SetTapticRate(0.0f);
    Vibrator::PaintCube();
    Vibrator::PaintCube();
    EXPECT_EQ(statics.bridge->CallTexts(),
              (std::vector<std::string>{"Vibrator.vibrate(25)", "Vibrator.vibrate(25)"}));
}

/// Counts the folder questions; answers like the desktop bridge.
class CountingBridge : public INativeBridge
{
  public:
    // The count lives with the caller because NativeBridge takes ownership of the bridge; the
    // referenced int must outlive the calls.
    explicit CountingBridge(int& count) : m_count(count) {}
    NativeValue CallStatic(std::string_view javaClass, std::string_view method,
                           const std::vector<NativeValue>& args) override
    {
        // Counts this one method and still forwards it, so the caller gets a real folder back.
        if (method == "getDocumentDirectory")
            ++m_count;
        return m_desktop.CallStatic(javaClass, method, args);
    }

  private:
    int& m_count;
    DesktopNativeBridge m_desktop;
};

TEST_F(NativeBridgeTest, TheDocumentsFolderIsAskedOnlyOnce)
{
    int asked = 0;
    // Replaces the bridge installed by the fixture, so calls from here on are no longer recorded
    // there.
    NativeBridge::Install(std::make_unique<CountingBridge>(asked));
    const std::string first = FileUtils::GetDocumentPath("data.dat");
    const std::string second = FileUtils::GetDocumentPath("settings.dat");
    // Two different file names share one question: the folder is kept after the first call, and
    // only the join with the name is done again.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(first, engine::FileSystem::Join(engine::Application::PersistentDataPath(), "data.dat"));
    EXPECT_EQ(second, engine::FileSystem::Join(engine::Application::PersistentDataPath(), "settings.dat"));
}

// The text is 100003 characters long, and its distinct ending would be missing or misplaced if the
// last, partly filled block were dropped.
TEST(NativeFacadesTest, CopyStreamCopiesEverythingAcrossBlocks)
{
    const std::string text(100000, 'x');
    std::istringstream in(text + "end");
    std::ostringstream out;
    FileUtils::CopyStream(in, out);
    EXPECT_EQ(out.str(), text + "end");
}

struct JsonCase
{
    // A list of pairs rather than a map, since the order of entries is part of what is tested.
    std::vector<std::pair<std::string, std::string>> entries;
    const char* expected;
};

class ToJsonStringTest : public ::testing::TestWithParam<JsonCase>
{
};

// The third row puts "b" before "a" to show that keys are not sorted, and its value say "hi" keeps
// the inner quotes as they are. Callers therefore have to pass text that needs no escaping.
TEST_P(ToJsonStringTest, JoinsInOrderWithoutEscaping)
{
    EXPECT_EQ(Utils::ToJsonString(GetParam().entries), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Dictionaries, ToJsonStringTest,
                         ::testing::Values(JsonCase{{}, "{}"}, JsonCase{{{"a", "1"}}, "{\"a\" : \"1\"}"},
                                           JsonCase{{{"b", "2"}, {"a", "say \"hi\""}},
                                                    "{\"b\" : \"2\", \"a\" : \"say \"hi\"\"}"}),
                         testsupport::RowName());

// Each link is a fixed prefix followed by the given id or name. The profile link takes the id as a
// path, the page link as a query value, so the two Facebook forms cannot stand in for each other.
TEST(NativeFacadesTest, AppLinks)
{
    EXPECT_EQ(Utils::FacebookUri("42"), "fb://profile/42");
    EXPECT_EQ(Utils::FacebookPageUri("42"), "fb://page?id=42");
    EXPECT_EQ(Utils::InstagramUri("me"), "instagram://user?username=me");
    EXPECT_EQ(Utils::TwitterUri("me"), "twitter://user?screen_name=me");
}

} // namespace
