/*
 * Drives the consent dialog and the privacy settings window through their buttons and switches,
 * then checks what is stored, raised and sent. A test starts either from a scripted server answer
 * that makes the root open the dialog, or from stored preferences that stand for consent given in
 * an earlier run. Both must be in place before the root is built, because it acts on them from
 * then on. Results are read in three places: Preferences, the notices list filled by the recorder,
 * and the analytics calls kept in the recording.
 */
#include "ConsentTestSupport.h"

#include "core/commands/ActionCommand.h"
#include "engine/content/Resources.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "services/consent/ClickableLink.h"
#include "services/consent/CustomToggle.h"
#include "services/consent/GdprController.h"
#include "services/consent/GdprInterfaceView.h"
#include "services/consent/GdprLinksSettings.h"
#include "services/consent/GdprRoot.h"
#include "services/consent/OfflineCountryLimitations.h"
#include "services/consent/PrivacyPolicyWaiter.h"
#include "services/consent/PrivacySettingsWindowView.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace GDPR;
using consenttest::NoticeRecorder;
using engine::Preferences;

namespace
{
// Adds a scene, the link settings and a notice recorder to the shared consent fixture.
class ConsentWindowsTest : public consenttest::ConsentTest
{
  protected:
    ConsentWindowsTest()
    {
        world.MakeScene();
        links = engine::Resources::Load<GdprLinksSettings>("GdprLinksSettings");
        // Sends the region check to the loopback server. The loaded settings object itself is
        // changed, and the root is given the same object, so a test can also edit its texts before
        // opening the dialog.
        if (links)
            links->ProdCheckServerURL = server.Url("/region");
    }

    /// The launcher's consent root, built as the scene builds it (fields first).
    GdprRoot* MakeRoot()
    {
        // Between BeginConstruction and EndConstruction the fields are filled before the root
        // starts its work, so it finds its links and templates when it needs them.
        engine::SceneObject::BeginConstruction();
        auto* root = engine::SceneObject::Create("GdprRoot")->AddComponent<GdprRoot>();
        root->gdprLinksSettings = engine::Ref<GdprLinksSettings>(links);
        root->offlineCountryLimitations = engine::Ref<OfflineCountryLimitations>(
            engine::Resources::Load<OfflineCountryLimitations>("OfflineCountryLimitations"));
        root->gdprInterfaceViewReference = engine::TemplateRef("Templates/Gdpr/GdprInterfaceView");
        root->privacySettingsWindowViewReference =
            engine::TemplateRef("Templates/Gdpr/PrivacySettingsWindow");
        root->ownCanvasRef = engine::TemplateRef("Templates/Gdpr/GdprCanvas");
        root->eventSystemRef = engine::TemplateRef("Templates/Gdpr/EventSystem");
        engine::SceneObject::EndConstruction();
        return root;
    }

    /// A root asked for a dialog by the check server; run until the dialog stands (its first frame done).
    GdprInterfaceView* OpenDialog(const std::string& answer)
    {
        // The answer is scripted before the root exists, because building the root is what leads
        // to the request.
        server.Script("/region", {200, answer});
        MakeRoot();
        engine::Time::SetTimeScale(0.f);
        StepUntil([] { return engine::SceneObject::FindObjectOfType<GdprInterfaceView>() != nullptr; });
        // Normal time is restored before the extra step, so the dialog's first frame runs
        // unfrozen. If no dialog came, the function returns null, which callers check.
        engine::Time::SetTimeScale(1.f);
        world.Step();
        return engine::SceneObject::FindObjectOfType<GdprInterfaceView>();
    }

    // Writes the preferences an accepted dialog leaves behind; call it before MakeRoot. Type 1
    // leads to event names that begin with gdpr and type 2 to names that begin with ccpa.
    static void StoreAccepted(int dialogType, bool ads, bool analytics)
    {
        Preferences::SetInt("FirstRun", 1);
        Preferences::SetInt("DialogShown", 1);
        Preferences::SetInt("DialogType", dialogType);
        Preferences::SetInt("AcceptPrivacyPolicy", 1);
        Preferences::SetInt("ShareAdvertisementData", ads ? 1 : 0);
        Preferences::SetInt("ShareAnalyticsAndSupportData", analytics ? 1 : 0);
    }

    static void Tap(engine::Button* button)
    {
        ASSERT_NE(button, nullptr);
        // A disabled button ignores the tap, as it would for a player. Invoking the click event
        // without this check would let tests confirm a dialog whose button is still locked.
        if (button->IsInteractable())
            button->OnClick().Invoke();
    }

    // Goes through the pointer handler rather than a setter, so the switch flips as it does under
    // a finger.
    static void Tap(CustomToggle* toggle)
    {
        ASSERT_NE(toggle, nullptr);
        engine::PointerEventData data;
        toggle->OnPointerClick(data);
    }

    /// The screen pixel of a local point of a text (an overlay canvas: world is screen).
    static engine::Vector2 ScreenPointOf(engine::Text& text, engine::Vector2 local)
    {
        auto* rect = text.GetSceneObject()->GetComponent<engine::RectTransform>();
        const auto corners = rect->GetWorldCorners();
        const engine::Rect localRect = rect->GetRect();
        // Corner 0 is the lower left and corner 2 the upper right. For a rect with x -100 and
        // width 200 drawn from 300 to 700, the scale is 2, and local x 0 lands at 300 + (0 + 100)
        // * 2 = 500. The same scale serves for y, so the text must be scaled evenly and not
        // rotated.
        const float scale = (corners[2].x - corners[0].x) / localRect.width;
        return {corners[0].x + (local.x - localRect.x) * scale,
                corners[0].y + (local.y - localRect.y) * scale};
    }

    // Cuts every recorded entry at its first comma, which keeps the client and the event name and
    // drops the parameters. The result has no closing bracket, for example
    // "analytics4.LogEvent(gdpr_settings_saved". An entry without a comma is kept whole.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> names;
        for (const std::string& entry : recording.Entries())
            names.push_back(entry.substr(0, entry.find(',')));
        return names;
    }

    // The settings object shared with the root; tests compare the shown texts with its fields.
    GdprLinksSettings* links = nullptr;
    // Must be declared before the recorder, which keeps a reference to it and appends from its
    // handlers.
    std::vector<std::string> notices;
    NoticeRecorder recorder{notices};
};

// The minimum age comes from the server answer: 13 turns into "13 years" in the policy text. Each
// partner becomes one link line that ends in a blank and a line break. The choices are visible at
// first and the partner panel is hidden.
TEST_F(ConsentWindowsTest, TheDialogFillsItsTextsFromTheSettings)
{
    GdprInterfaceView* view = OpenDialog(R"({"dialogType":"ccpa","minAge":13,"country":"US"})");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->WelcomeText()->GetText(),
              "Welcome to\n<color=#4CD964><size=80>" + engine::Application::ProductName());
    EXPECT_EQ(view->ExplanationText()->GetText(), links->ExplanationText);
    EXPECT_EQ(view->AdvertisementText()->GetText(), links->AdvertisementDescription);
    EXPECT_EQ(view->AnalyticsText()->GetText(), links->AnalyticsDescription);
    EXPECT_EQ(view->PrivacyPolicyText()->GetText(), "I am 13 years or older and I accept the privacy policy");
    EXPECT_EQ(view->AdvertisementPartnersLinks()->GetText(),
              "<link=\"https://example.org/partners/ad-network/privacy\">Ad network</link> \n"
              "<link=\"https://example.org/partners/ad-mediation/privacy\">Ad mediation</link> \n");
    EXPECT_EQ(view->AnalyticsAndSupportPartnersLinks()->GetText(), links->GetSupportUrlsText());
    EXPECT_TRUE(view->CheckMarks()->ActiveSelf());
    EXPECT_FALSE(view->PartnersLinks()->ActiveSelf());
}

TEST_F(ConsentWindowsTest, EveryAgePlaceholderIsReplaced)
{
    // Changed before the dialog opens, since the texts are filled from the settings at that point.
    // The placeholder occurs twice so that replacing only the first one would fail.
    links->PrivacyPolicyDescription = "<age>+ only, really <age>+";
    GdprInterfaceView* view = OpenDialog(R"({"dialogType":"gdpr","minAge":16})");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->PrivacyPolicyText()->GetText(), "16 years+ only, really 16 years+");
}

// Sharing starts switched on and acceptance switched off, so the player has to accept by hand. The
// gate works both ways: taking the acceptance back locks the button again.
TEST_F(ConsentWindowsTest, OnlyTheAcceptSwitchGatesConfirmAndLearnMore)
{
    GdprInterfaceView* view = OpenDialog(R"({"dialogType":"gdpr","minAge":16})");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->AcceptPrivacyPolicy()->IsOn());
    EXPECT_TRUE(view->ShareAdvertisementData()->IsOn());
    EXPECT_FALSE(view->ConfirmButton()->IsInteractable());
    EXPECT_FALSE(view->LearnMoreButton()->IsInteractable());
    // The button is still locked, so this tap must leave the preference unset.
    Tap(view->ConfirmButton());
    EXPECT_EQ(Preferences::GetInt("AcceptPrivacyPolicy", 0), 0);

    Tap(view->AcceptPrivacyPolicy());
    EXPECT_TRUE(view->ConfirmButton()->IsInteractable());
    EXPECT_TRUE(view->LearnMoreButton()->IsInteractable());
    Tap(view->AcceptPrivacyPolicy());
    EXPECT_FALSE(view->ConfirmButton()->IsInteractable());
}

TEST_F(ConsentWindowsTest, ThePartnerPanelTakesThePlaceOfTheChoices)
{
    GdprInterfaceView* view = OpenDialog(R"({"dialogType":"gdpr","minAge":16})");
    ASSERT_NE(view, nullptr);
    // Both partner buttons lead to the same panel, and closing it must bring the choices back
    // before the next round.
    for (engine::Button* open : {view->OpenAdvertisementsPartners(), view->OpenAnalyticsPartners()})
    {
        Tap(open);
        EXPECT_FALSE(view->CheckMarks()->ActiveSelf());
        EXPECT_TRUE(view->PartnersLinks()->ActiveSelf());
        Tap(view->ClosePartnersLinks());
        EXPECT_TRUE(view->CheckMarks()->ActiveSelf());
        EXPECT_FALSE(view->PartnersLinks()->ActiveSelf());
    }
    // The learn-more button is locked until the policy is accepted. It and the policy link open
    // the same address, hence the two equal entries below.
    Tap(view->AcceptPrivacyPolicy());
    Tap(view->LearnMoreButton());
    Tap(view->OpenPrivacyPolicy());
    EXPECT_EQ(engine::Application::OpenedUrls(),
              (std::vector<std::string>{links->PrivacyPolicyURL, links->PrivacyPolicyURL}));
}

TEST_F(ConsentWindowsTest, ATapOnALinkOpensItsAddressAndBesideItNothing)
{
    GdprInterfaceView* view = OpenDialog(R"({"dialogType":"gdpr","minAge":16})");
    ASSERT_NE(view, nullptr);
    Tap(view->OpenAdvertisementsPartners());
    // Gives the panel a frame after it is shown, before the link boxes of its text are read.
    world.Step();
    engine::Text* list = view->AdvertisementPartnersLinks();
    auto* clickable = list->GetSceneObject()->GetComponent<ClickableLink>();
    ASSERT_NE(clickable, nullptr);
    const auto& areas = list->Links();
    ASSERT_EQ(areas.size(), 2u);

    engine::PointerEventData onSecond;
    // A link may have several boxes; the middle of the first box of the second link is certain to
    // lie on that link.
    onSecond.position = ScreenPointOf(*list, areas[1].boxes.at(0).Center());
    clickable->OnPointerClick(onSecond);
    engine::PointerEventData beside;
    const engine::Rect first = areas[0].boxes.at(0);
    // Same height as the first link but 200 units past its right edge, so this point must hit no
    // link at all.
    beside.position = ScreenPointOf(*list, {first.XMax() + 200.f, first.Center().y});
    clickable->OnPointerClick(beside);
    EXPECT_EQ(engine::Application::OpenedUrls(),
              std::vector<std::string>{"https://example.org/partners/ad-mediation/privacy"});
}

TEST_F(ConsentWindowsTest, ConfirmingStoresTheSwitchesClosesTheDialogAndSendsTheConsentEvent)
{
    // The clock is set to 2024-02-29 23:59:58 UTC with an offset of one hour. The event must carry
    // local time, which moves it into the next day and month: 2024-03-01 00:59:58 +01:00.
    engine::WallClock::SetLocalOffsetForTests(3600);
    engine::WallClock::SetUtcTicksForTests(1709251198LL * engine::WallClock::TicksPerSecond);
    GdprInterfaceView* view = OpenDialog(R"({"dialogType":"ccpa","minAge":13})");
    ASSERT_NE(view, nullptr);
    engine::SceneObject* dialog = view->GetSceneObject();
    Tap(view->ShareAdvertisementData()); // off: only the accept switch is needed
    Tap(view->AcceptPrivacyPolicy());
    // Cleared just before confirming, so that the recording holds nothing but the consent event.
    recording.Clear();
    Tap(view->ConfirmButton());

    // The order matters as well as the values: both sharing choices are raised before the
    // acceptance, so a listener to the acceptance already knows them.
    EXPECT_EQ(notices, (std::vector<std::string>{"ads(0)", "analytics(1)", "accepted"}));
    EXPECT_EQ(Preferences::GetInt("ShareAdvertisementData", -1), 0);
    EXPECT_EQ(Preferences::GetInt("ShareAnalyticsAndSupportData", -1), 1);
    EXPECT_EQ(Preferences::GetInt("AcceptPrivacyPolicy", -1), 1);
    EXPECT_TRUE(GdprRoot::Instance.Get()->SettingsAvailable());
    // The dialog is gone after the next frame, whereas the stored values and notices are in place
    // as soon as the tap returns.
    world.Step();
    EXPECT_EQ(engine::SceneObject::FindObjectOfType<GdprInterfaceView>(), nullptr);
    (void)dialog;
    // The event name follows the dialog type the server chose, and only two of the recording
    // clients receive it.
    EXPECT_EQ(recording.Entries(),
              (std::vector<std::string>{
                  "analytics4.LogEvent(ccpa_accepted, date_time=2024-03-01 00:59:58 +01:00, aaid=)",
                  "analytics5.LogEvent(ccpa_accepted, date_time=2024-03-01 00:59:58 +01:00, aaid=)"}));
}

// The command stays open for as long as the player has not confirmed; ten frames pass without a
// result. It then completes within the confirming tap itself, with no further frame.
TEST_F(ConsentWindowsTest, TheWaiterCompletesWhenThePlayerConfirms)
{
    GdprInterfaceView* view = OpenDialog(R"({"dialogType":"gdpr","minAge":16})");
    ASSERT_NE(view, nullptr);
    Quenda::Core::PrivacyPolicyWaiter waiter;
    auto command = waiter.GetWaiter();
    std::vector<bool> results;
    command->AddCompleted([&](Quenda::Core::Commands::ICommand&, bool r) { results.push_back(r); });
    command->Execute();
    world.Step(10);
    EXPECT_TRUE(results.empty());
    Tap(view->AcceptPrivacyPolicy());
    Tap(view->ConfirmButton());
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(ConsentWindowsTest, WithConsentFromAnEarlierRunNothingIsAskedAndTheWaiterCompletesAtOnce)
{
    // Different values for the two choices show that each notice carries its own stored preference
    // and not the other's.
    StoreAccepted(1, true, false);
    MakeRoot();
    // Stored consent is raised while the root is being built, before any frame has run.
    EXPECT_EQ(notices, (std::vector<std::string>{"ads(1)", "analytics(0)", "accepted"}));
    Quenda::Core::PrivacyPolicyWaiter waiter;
    auto command = waiter.GetWaiter();
    std::vector<bool> results;
    command->AddCompleted([&](Quenda::Core::Commands::ICommand&, bool r) { results.push_back(r); });
    command->Execute();
    EXPECT_EQ(results, std::vector<bool>{true}) << "in the frame it is executed";
    world.Step(5);
    // Several frames later there is still neither a request nor a dialog, so stored consent ends
    // the region check before it begins.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(engine::SceneObject::FindObjectOfType<GdprInterfaceView>(), nullptr);
}

TEST_F(ConsentWindowsTest, ARootWithoutTemplatesSaysSoWhenTheSettingsAreAskedFor)
{
    StoreAccepted(1, true, true);
    // Built without the construction bracket and with no fields set. Stored consent alone makes
    // the settings available, but opening them needs the template, and its absence must end in a
    // logged error.
    auto* root = engine::SceneObject::Create("Consent")->AddComponent<GdprRoot>();
    EXPECT_TRUE(root->SettingsAvailable());
    root->ShowPrivacySettings();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "GdprRoot: the privacy settings window has no template"));
}

// The first root stays the instance both at once and after the frame in which the second one goes
// away. The notices are cleared in between, so a second round of consent notices would show up.
TEST_F(ConsentWindowsTest, ASecondRootDestroysItselfAndLeavesTheFirst)
{
    StoreAccepted(1, true, true);
    GdprRoot* first = MakeRoot();
    notices.clear();
    GdprRoot* second = MakeRoot();
    EXPECT_EQ(GdprRoot::Instance.Get(), first);
    world.Step();
    EXPECT_EQ(GdprRoot::Instance.Get(), first);
    EXPECT_TRUE(notices.empty()) << "the second root settles nothing";
    (void)second;
}

// The ways through the settings window. Saving with a choice switched off goes by way of a
// confirmation screen; saving with both on does not.
enum class Flow
{
    SaveBothOn,
    SaveWithOneOffThenConfirm,
    SaveWithOneOffThenBack,
    BackToSettings,
};

// The expected state right after the flow: windowOpen and confirmationShown for the window,
// storedAds for the preference. The two lists hold exactly what was raised and sent, so an empty
// list means that nothing may happen.
struct SettingsCase
{
    const char* name;
    int dialogType;
    Flow flow;
    bool windowOpen;
    bool confirmationShown;
    bool storedAds;
    std::vector<std::string> notices;
    std::vector<std::string> events;
    // Printed by name, so the discovered test names stay the same from build to build.
    friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

// Reuses the window fixture and adds the case as a parameter.
class PrivacySettingsTest : public ConsentWindowsTest, public ::testing::WithParamInterface<SettingsCase>
{
};

TEST_P(PrivacySettingsTest, EachFlowStoresAndSendsWhatItShould)
{
    const SettingsCase& c = GetParam();
    StoreAccepted(c.dialogType, true, true);
    MakeRoot();
    // The root raised the stored consent while it was being built; those notices are not part of
    // the flow.
    notices.clear();
    recording.Clear();
    GdprRoot::Instance.Get()->ShowPrivacySettings();
    world.Step();
    auto* view = engine::SceneObject::FindObjectOfType<PrivacySettingsWindowView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->ShareAdvertisementDataToggle()->IsOn());
    EXPECT_EQ(view->AdsPartnersLinks()->GetText(), links->GetAdsUrlsText());
    EXPECT_EQ(view->AnalyticsPartnersLinks()->GetText(), links->GetSupportUrlsText());
    // Cleared again so that the list holds only what the flow itself raises, and nothing from
    // opening the window.
    notices.clear();

    switch (c.flow)
    {
    case Flow::SaveBothOn:
        Tap(view->SaveMyChoicesButton());
        break;
    case Flow::SaveWithOneOffThenConfirm:
        Tap(view->ShareAdvertisementDataToggle());
        Tap(view->SaveMyChoicesButton());
        EXPECT_TRUE(view->ConfirmationScreen()->ActiveSelf());
        // Saving has only brought up the confirmation screen, so the old choice must still be
        // stored until the next tap.
        EXPECT_EQ(Preferences::GetInt("ShareAdvertisementData", -1), 1) << "nothing stored before confirming";
        Tap(view->ConfirmChangesButton());
        break;
    case Flow::SaveWithOneOffThenBack:
        Tap(view->ShareAdvertisementDataToggle());
        Tap(view->SaveMyChoicesButton());
        Tap(view->BackToChoicesButton());
        // Going back from the confirmation keeps the player's unsaved choice in the open window;
        // nothing has been stored.
        EXPECT_FALSE(view->ShareAdvertisementDataToggle()->IsOn()) << "the switch stays as set";
        break;
    case Flow::BackToSettings:
        // Switches analytics off and leaves without saving. The check at the end, that this switch
        // is on again, shows that the change was dropped.
        Tap(view->ShareAnalyticsAndSupportDataToggle());
        Tap(view->BackToSettingsButton());
        break;
    }
    EXPECT_EQ(view->GetSceneObject()->ActiveSelf(), c.windowOpen);
    EXPECT_EQ(view->ConfirmationScreen()->ActiveSelf(), c.confirmationShown);
    EXPECT_EQ(Preferences::GetInt("ShareAdvertisementData", -1), c.storedAds ? 1 : 0);
    EXPECT_EQ(notices, c.notices);
    EXPECT_EQ(Events(), c.events);

    // Opening again shows what is stored, not the last unsaved positions.
    GdprRoot::Instance.Get()->ShowPrivacySettings();
    // The view from the first opening is active again, so the window is hidden and reused rather
    // than built anew. The count of one at the end confirms it.
    EXPECT_TRUE(view->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(view->ShareAdvertisementDataToggle()->IsOn(), c.storedAds);
    EXPECT_TRUE(view->ShareAnalyticsAndSupportDataToggle()->IsOn());
    EXPECT_EQ(engine::SceneObject::FindObjectsOfType<PrivacySettingsWindowView>(true).size(), 1u);
}

// Cut at the first comma like the output of Events(), which is why the closing bracket is missing.
// Both clients receive the event, in this order.
const std::vector<std::string> GdprSaved = {"analytics4.LogEvent(gdpr_settings_saved",
                                            "analytics5.LogEvent(gdpr_settings_saved"};

// Take OneOffConfirmed: advertising is tapped off and confirmed, so the window closes, 0 is stored
// and the notices read ads(0), analytics(1). In OneOffBackToChoices the same tap is never
// confirmed: the window stays open, the stored value is still on and both lists stay empty.
INSTANTIATE_TEST_SUITE_P(
    Flows, PrivacySettingsTest,
    ::testing::Values(
        // Saving unchanged choices still raises both notices and sends the event.
        SettingsCase{
            "SaveBothOn", 1, Flow::SaveBothOn, false, false, true, {"ads(1)", "analytics(1)"}, GdprSaved},
        SettingsCase{"CcpaSaveBothOn",
                     2,
                     Flow::SaveBothOn,
                     false,
                     false,
                     true,
                     {"ads(1)", "analytics(1)"},
                     {"analytics4.LogEvent(ccpa_settings_saved", "analytics5.LogEvent(ccpa_settings_saved"}},
        SettingsCase{"OneOffConfirmed",
                     1,
                     Flow::SaveWithOneOffThenConfirm,
                     false,
                     false,
                     false,
                     {"ads(0)", "analytics(1)"},
                     GdprSaved},
        SettingsCase{"OneOffBackToChoices", 1, Flow::SaveWithOneOffThenBack, true, false, true, {}, {}},
        SettingsCase{"BackToSettingsSavesNothing", 1, Flow::BackToSettings, false, false, true, {}, {}}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// Looks at the parameters that Events() cuts away. Each sharing choice is written as on or off,
// and different values show that they are not swapped.
TEST_F(ConsentWindowsTest, TheSavedEventSaysOnAndOff)
{
    StoreAccepted(1, true, true);
    MakeRoot();
    GdprRoot::Instance.Get()->ShowPrivacySettings();
    world.Step();
    auto* view = engine::SceneObject::FindObjectOfType<PrivacySettingsWindowView>();
    ASSERT_NE(view, nullptr);
    recording.Clear();
    Tap(view->ShareAnalyticsAndSupportDataToggle());
    Tap(view->SaveMyChoicesButton());
    // With one choice off, the save tap leads only to the confirmation screen; the event is sent
    // after this tap.
    Tap(view->ConfirmChangesButton());
    EXPECT_EQ(recording.Entries().at(0),
              "analytics4.LogEvent(gdpr_settings_saved, source=settings, advertising=on, analytics=off)");
}

TEST_F(ConsentWindowsTest, SwitchesSitAtTheEndsOfTheirTrack)
{
    GdprInterfaceView* view = OpenDialog(R"({"dialogType":"gdpr","minAge":16})");
    ASSERT_NE(view, nullptr);
    CustomToggle* toggle = view->AcceptPrivacyPolicy();
    auto* own = toggle->GetSceneObject()->GetComponent<engine::RectTransform>();
    auto* knob = toggle->checkMark->GetSceneObject()->GetComponent<engine::RectTransform>();
    // Half the track's width less half its height: a track of 100 by 40 gives 30, so the knob
    // rests at +30 when on and -30 when off. A knob as wide as the track is high then just touches
    // the end.
    const float half = (own->GetRect().width - own->GetRect().height) * 0.5f;
    EXPECT_FLOAT_EQ(toggle->targetPosition, half);
    EXPECT_EQ(toggle->enabledPosition, engine::Vector2(half, 0.f));
    EXPECT_EQ(toggle->disabledPosition, engine::Vector2(-half, 0.f));
    EXPECT_EQ(knob->AnchoredPosition(), toggle->disabledPosition);
    // The knob is at its new end as soon as the tap returns; no frame is stepped in between.
    Tap(toggle);
    EXPECT_EQ(knob->AnchoredPosition(), toggle->enabledPosition);
    std::vector<bool> raised;
    // The listener is added after the tap, so it records only the two calls that follow.
    toggle->OnValueChanged().AddListener([&](bool v) { raised.push_back(v); });
    // The switch is already on, yet the listener is told again: SetIsOn raises the event even when
    // the value does not change.
    toggle->SetIsOn(true);
    // Moves the knob to the off end without changing IsOn or raising the event, so the shown
    // position and the held value can differ after it.
    toggle->SetValue(false); // shows only
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(knob->AnchoredPosition(), toggle->disabledPosition);
}

} // namespace
