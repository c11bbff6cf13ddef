/*
 * Runs the cross-promotion banner from its configuration to a playing video and checks what is
 * shown and what is reported. The usual path is to script server replies, call Install to build
 * the container, let MakeView instantiate and bind the banner template, and step the world until
 * downloads and decoding have caught up. The model chooses a banner by weight and applies the show
 * rules, while reports land in a static event list and in the desktop attribution SDK. Replies
 * have to be scripted before the code that requests them runs. The weighted choice also has a test
 * that needs neither world nor server.
 */
#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/object/Object.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderTexture.h"
#include "engine/sdk/AppsFlyerSdk.h"
#include "engine/sdk/ServiceSdks.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/GameTypes.h"
#include "services/cross_promo/CrossPromoController.h"
#include "services/cross_promo/CrossPromoFeatureSelector.h"
#include "services/cross_promo/CrossPromoInstaller.h"
#include "services/cross_promo/CrossPromoModel.h"
#include "services/cross_promo/CrossPromoView.h"
#include "services/cross_promo/base/AppsFlyerCrossPromoAnalytics.h"
#include "services/cross_promo/base/GameStatsProvider.h"

#include "services/cross_promo/CrossPromoTestSupport.h"

#include <memory>
#include <string>
#include <vector>

using namespace Tobrin::CrossPromo;
using crosspromotest::Entry;
using crosspromotest::Feature;

namespace
{
// Keeps what the library sends through the analytics seam.
class RecordingAnalytics : public Dravenstat::Base::IAnalytics
{
  public:
    // The installer receives this class only as a template argument, so a test has no instance to
    // ask and the list has to be static. It therefore outlives a test, which is why SetUp and
    // TearDown both clear it.
    static std::vector<std::string>& Events()
    {
        static std::vector<std::string> events;
        return events;
    }
    void Track(const std::string& eventName, const Parameters& parameters) override
    {
        // Flattens an event to one comparable string with the parameters in the order they were
        // sent, for example "name {a: 1, b: 2}". A change in parameter order therefore fails the
        // tests.
        std::string line = eventName + " {";
        for (size_t i = 0; i < parameters.size(); ++i)
            line += (i ? ", " : "") + parameters[i].first + ": " + parameters[i].second;
        Events().push_back(line + "}");
    }
};

using TestInstaller = CrossPromoInstaller<RecordingAnalytics, CrosspromoBase::AppsFlyerCrossPromoAnalytics,
                                          CrosspromoBase::GameStatsProvider, Data::CrossPromoFeatureSelector>;

// Adds the shipped template, two clips and an installed container to the common fixture. SetUp
// does not install anything, because the feature rules differ from test to test and have to be
// known at Install.
class BannerViewTest : public crosspromotest::CrossPromoFixture
{
  protected:
    void SetUp() override
    {
        // The base class wipes cached files and resets the installer first, so nothing left by an
        // earlier test reaches the container built later.
        CrossPromoFixture::SetUp();
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        RecordingAnalytics::Events().clear();
        world.MakeScene("Banner");
        // Makes the country_us segment apply. Entries without such a variant fall back to their
        // default one, so most tests are unaffected by the country.
        ServeCountry("US");
        // The flat colours differ so that one decoded texel is enough to tell which app's clip is
        // on screen.
        red = crosspromotest::ClipBytes(220, 40, 40);
        blue = crosspromotest::ClipBytes(40, 40, 220);
        ServeClip("/red.mp4", red);
        ServeClip("/blue.mp4", blue);
    }
    void TearDown() override
    {
        RecordingAnalytics::Events().clear();
        // The container is released before the base class resets the installer and deletes the
        // cache files the container worked with.
        container.reset();
        CrossPromoFixture::TearDown();
    }
    void Install(const std::string& configFeatures)
    {
        // The argument is the inside of the features object, that is key and object pairs
        // separated by commas, without the outer braces.
        server.Script("/config.json", {200, "{\"features\": {" + configFeatures + "}}"});
        CrossPromoInstallOptions options;
        options.client = Client();
        // Reads the member on each call instead of copying it, so a test can cut the network after
        // Install by setting the flag to false.
        options.reachable = [this] { return reachable; };
        options.loadConfig = [] { return Config(); };
        container = TestInstaller().Install(options);
    }
    /// The shipped banner template, bound like the game binds it.
    CrossPromoView* MakeView(const std::string& placement = "menu")
    {
        // A missing template or component only records a failure here and the method may return
        // null. Callers that want to stop cleanly have to assert on the result.
        engine::SceneObject* object = engine::Templates::Instantiate("Templates/CrossPromo/CrossPromoBanner");
        EXPECT_NE(object, nullptr);
        CrossPromoView* view = object ? object->GetComponent<CrossPromoView>() : nullptr;
        // The placement is written by member name before Bind, so the binder already sees the
        // final value. For "menu" the template's own value is left alone.
        if (view && placement != "menu")
            engine::TypeRegistry::TrySetMember(*view, "_placement", engine::Value(placement));
        if (view)
            container->binder->Bind({view});
        return view;
    }
    std::shared_ptr<CrossPromoModel> Model(const std::string& placement = "menu")
    {
        // The model found here is the one the bound view of that placement works with, so its
        // counters show what Show, Hide and clicks did.
        return container->models[placement];
    }
    bool Playing(CrossPromoView* view) const { return view->Player() && view->Player()->IsPlaying(); }
    static std::vector<std::string> Attribution()
    {
        // The desktop SDK keeps its calls as text. The cast is to a reference, so another SDK type
        // would throw std::bad_cast rather than give an empty list. Only impression and store
        // calls are kept, which lets tests compare the whole list without caring about unrelated
        // SDK calls.
        auto& sdk = dynamic_cast<engine::DesktopAppsFlyerSdk&>(engine::ServiceSdks::AppsFlyer());
        std::vector<std::string> calls;
        for (const std::string& call : sdk.Calls())
            if (call.find("CrossPromote") != std::string::npos ||
                call.find("AttributeAndOpenStore") != std::string::npos)
                calls.push_back(call);
        return calls;
    }

    std::string red;
    std::string blue;
    bool reachable = true;
    std::shared_ptr<CrossPromoContainer> container;
};

TEST_F(BannerViewTest, AMenuShownBeforeTheVideoIsPreparedPlaysItOncePreparedAndReportsTheImpression)
{
    // The single entry makes the weighted choice certain, so the test can name app.red in its
    // expectations.
    Install("\"crosspromo_menu_android\": " + Feature({Entry("app.red", 1, "red.mp4")}));
    CrossPromoView* view = MakeView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsContainerShown()) << "hidden at creation";
    view->Show();
    EXPECT_FALSE(Playing(view));
    // A playing state alone does not prove that a picture has arrived, so the wait also asks for a
    // shown frame before the texture is read.
    ASSERT_TRUE(
        crosspromotest::StepUntil(world, [&] { return Playing(view) && view->Player()->FramesShown() > 0; }));
    EXPECT_TRUE(view->IsContainerShown());
    // Samples the middle of the texture. The clip was written as (220, 40, 40), but video coding
    // is lossy, so the checks use wide bounds instead of exact values.
    const engine::Color32 texel = view->VideoTexture()->GetTexel(256, 256);
    EXPECT_GT(texel.r, 180);
    EXPECT_LT(texel.b, 90) << "the red app's video, decoded into the 512 x 512 texture";
    EXPECT_EQ(view->VideoTexture()->Width(), 512);
    EXPECT_FALSE(view->Player()->IsAudioTrackEnabled(0));
    // Comparing the whole list proves that many stepped frames still produced exactly one
    // impression.
    EXPECT_EQ(RecordingAnalytics::Events(),
              (std::vector<std::string>{
                  "cross_promo_impression {promo_type: square, recipient_app: app.red, placement: menu}"}));
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"RecordCrossPromoteImpression(app.red, " +
                                                       engine::Application::ProductName() + ", {})"}));
    // One Show that reached the screen counts as one impression and also as one request for the
    // repeat rule.
    EXPECT_EQ(Model()->impressionCounter, 1);
    EXPECT_EQ(Model()->repeatCounter, 1);

    view->Hide();
    EXPECT_FALSE(view->IsContainerShown());
    EXPECT_FALSE(Playing(view));
    EXPECT_FALSE(Model()->hasShown);
}

TEST_F(BannerViewTest, ShownAfterTheVideoIsPreparedPlaysAtOnceAndTheTextsComeFromTheBanner)
{
    Install("\"crosspromo_menu_android\": " + Feature({Entry("app.red", 1, "red.mp4", true)}));
    // Entry puts "us-" in front of the video name for the US variant, so that clip needs its own
    // reply under its own path.
    server.Script("/us-red.mp4", {200, red, "video/mp4", {{"ETag", "\"u\""}}});
    CrossPromoView* view = MakeView();
    ASSERT_TRUE(crosspromotest::StepUntil(world, [&] { return view->IsReadyToPlay(); }));
    EXPECT_FALSE(view->IsContainerShown()) << "prepared but not shown";
    bool willShow = false;
    // The handler has to be added before Show, because the event is raised inside that call and
    // the flag is checked right after it.
    view->OnWillShowBanner.Add([&](bool can) { willShow = can; });
    view->Show();
    EXPECT_TRUE(willShow);
    EXPECT_TRUE(view->IsContainerShown());
    EXPECT_TRUE(Playing(view));
    std::vector<std::string> texts;
    for (const engine::Text* text : view->GetSceneObject()->GetComponentsInChildren<engine::Text>(true))
        texts.push_back(text->GetText());
    // The order follows header, footer and play button as Entry writes them for the US variant.
    EXPECT_EQ(texts, (std::vector<std::string>{"US app.red", "Free US", "GO"})) << "the country_us variant";
}

TEST_F(BannerViewTest, AnUnreachableNetworkHidesTheBanner)
{
    Install("\"crosspromo_menu_android\": " + Feature({Entry("app.red", 1, "red.mp4")}));
    CrossPromoView* view = MakeView();
    // Waiting for a prepared video first leaves the lost network as the reason for the refusal,
    // not a clip that is still loading.
    ASSERT_TRUE(crosspromotest::StepUntil(world, [&] { return view->IsReadyToPlay(); }));
    reachable = false;
    view->Show();
    EXPECT_FALSE(view->IsContainerShown());
    EXPECT_FALSE(Playing(view));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, "Won't show crosspromo banner."));
    // A refused banner must not be reported as an impression.
    EXPECT_TRUE(RecordingAnalytics::Events().empty());
}

TEST_F(BannerViewTest, AClickReportsOpensTheStoreAndLoadsTheOtherApp)
{
    // Equal weights let either app come first, and limits of 10 keep the show rules from
    // interfering with the second banner.
    Install("\"crosspromo_menu_android\": " +
            Feature({Entry("app.red", 1, "red.mp4"), Entry("app.blue", 1, "blue.mp4")}, 10, 10));
    CrossPromoView* view = MakeView();
    view->Show();
    ASSERT_TRUE(crosspromotest::StepUntil(
        world, [&] { return Playing(view); }, 40));
    // The draw is random, so the test reads which app won and derives the other one instead of
    // assuming an order.
    const std::string first = Model()->CurrentBanner()->PackageName;
    const std::string second = first == "app.red" ? "app.blue" : "app.red";

    view->OnBannerClicked();
    EXPECT_EQ(RecordingAnalytics::Events().back(),
              "cross_promo_click {promo_type: square, recipient_app: " + first + ", placement: menu}");
    // The camp- and ad- values come from the campaignId and ad fields that Entry builds from the
    // package name.
    EXPECT_EQ(Attribution().back(), "AttributeAndOpenStore(" + first + ", " +
                                        engine::Application::ProductName() + ", {af_adset: camp-" + first +
                                        ", af_ad: ad-" + first + "})");
    // The opened address is built from the package name. The playStoreUrl in the configuration
    // entry is not what gets opened here.
    EXPECT_EQ(engine::Application::OpenedUrls().back(),
              "https://play.google.com/store/apps/details?id=" + first);
    EXPECT_EQ(Model()->clickCounter, 1);
    // The next choice is already made when the click returns, whereas CurrentBanner follows only
    // after that app's video has been loaded. That is why the data is checked at once and the
    // banner is waited for below.
    ASSERT_TRUE(Model()->CurrentBannerData());
    EXPECT_EQ(Model()->CurrentBannerData()->PackageName, second)
        << "the next choice excludes the clicked app";
    // The other app's video downloads (spaced by the warm-up queue) and plays, since the view is still shown.
    ASSERT_TRUE(crosspromotest::StepUntil(
        world, [&] { return Playing(view) && Model()->CurrentBanner()->PackageName == second; }, 40));
    // The second impression comes without another Show call.
    EXPECT_EQ(RecordingAnalytics::Events().back(),
              "cross_promo_impression {promo_type: square, recipient_app: " + second + ", placement: menu}");
}

TEST_F(BannerViewTest, ASingleAppStaysAfterAClickAndTheLimitsStopIt)
{
    // The impression limit is 2 and the click limit 1. After one impression and one click the next
    // values are 2 and 2, so the impression rule still passes and the click rule is the one that
    // refuses.
    Install("\"crosspromo_menu_android\": " + Feature({Entry("app.red", 1, "red.mp4")}, 2, 1));
    CrossPromoView* view = MakeView();
    view->Show();
    ASSERT_TRUE(crosspromotest::StepUntil(world, [&] { return Playing(view); }));
    view->OnBannerClicked();
    // Leaving out the clicked app would leave no candidate, so the only app is chosen again.
    EXPECT_EQ(Model()->CurrentBannerData()->PackageName, "app.red");
    ASSERT_TRUE(crosspromotest::StepUntil(world, [&]
                                          { return world.Log().Contains("Won't show crosspromo banner."); }));
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Info,
                             "Crosspromo banner [app.red] click limit [required 1] exceeded [current 2]."));
    EXPECT_FALSE(view->IsContainerShown());
}

TEST_F(BannerViewTest, NoFeatureForThePlacementHidesTheView)
{
    // Only the menu placement has a feature, so the settings view below finds none.
    Install("\"crosspromo_menu_android\": " + Feature({Entry("app.red", 1, "red.mp4")}));
    CrossPromoView* view = MakeView("settings");
    int hides = 0;
    // The handler is added after Bind, so the wait succeeds only if the hide arrives afterwards,
    // during the stepped frames.
    view->OnHide.Add([&] { ++hides; });
    ASSERT_TRUE(crosspromotest::StepUntil(world, [&] { return hides > 0; }));
    EXPECT_FALSE(view->IsContainerShown());
    EXPECT_TRUE(Model("settings")->Banners().empty());
}

TEST_F(BannerViewTest, ADestroyedViewIsNoLongerListenedTo)
{
    Install("\"crosspromo_menu_android\": " + Feature({Entry("app.red", 1, "red.mp4")}));
    CrossPromoView* view = MakeView();
    // Fetched while the view still exists, so the same controller can be questioned after the view
    // is gone.
    const auto controller = container->binder->Controllers().at(0);
    engine::Object::Destroy(view->GetSceneObject());
    // Gives the destroy a frame to take effect before the controller is asked for its view.
    world.Step();
    EXPECT_EQ(controller->View(), nullptr);
    // The model still loads its banner; nothing reaches the destroyed view.
    ASSERT_TRUE(crosspromotest::StepUntil(world, [&] { return Model()->CurrentBanner().has_value(); }));
    world.Step(5);
    // Binding an empty list leaves no controller from the earlier Bind behind.
    container->binder->Bind({});
    EXPECT_TRUE(container->binder->Controllers().empty());
}

TEST_F(BannerViewTest, TheRulesAreCheckedInOrderWithTheirLines)
{
    // One row is one feature with its own rules. The name serves as placement and as part of the
    // feature key, the three counters are planted in the model, and an empty line means that the
    // banner may be shown.
    struct Row
    {
        const char* name;
        int impressionLimit, clickLimit, repeat, minLevel;
        int impressions, clicks, requests;
        bool can;
        const char* line;
    };
    // Limits are compared with the counter plus one: limit 1 with 0 impressions gives 1 and
    // passes, with 1 impression gives 2 and fails, and limit 0 refuses even the first show. The
    // repeat rule lets through requests that are multiples of its value, so with 2 the first and
    // third are refused with a remainder of 1 and the second passes. A repeat of 0 switches that
    // rule off.
    const Row rows[] = {
        {"allowed", 1, 1, 0, 0, 0, 0, 1, true, ""},
        {"minLevel", 5, 5, 0, 2, 0, 0, 1, false,
         "Crosspromo banner [app.red] min level [required 2] doesn't reached [current 0]."},
        {"impressionLimit", 1, 5, 0, 0, 1, 0, 1, false,
         "Crosspromo banner [app.red] impression limit [required 1] exceeded [current 2]."},
        {"zeroImpressionLimit", 0, 5, 0, 0, 0, 0, 1, false,
         "Crosspromo banner [app.red] impression limit [required 0] exceeded [current 1]."},
        {"zeroClickLimit", 5, 0, 0, 0, 0, 0, 1, false,
         "Crosspromo banner [app.red] click limit [required 0] exceeded [current 1]."},
        {"repeatFirst", 5, 5, 2, 0, 0, 0, 1, false,
         "Crosspromo banner [app.red] [required 2] exceeded [current 1]."},
        {"repeatSecond", 5, 5, 2, 0, 0, 0, 2, true, ""},
        {"repeatThird", 5, 5, 2, 0, 0, 0, 3, false,
         "Crosspromo banner [app.red] [required 2] exceeded [current 1]."},
    };
    std::string features;
    for (const Row& row : rows)
        features += std::string(features.empty() ? "" : ", ") + "\"crosspromo_" + row.name + "_android\": " +
                    Feature({Entry("app.red", 1, "red.mp4")}, row.impressionLimit, row.clickLimit, row.repeat,
                            row.minLevel);
    Install(features);
    for (const Row& row : rows)
    {
        // A fresh model per row keeps counters and the chosen banner from leaking into the next
        // row.
        auto model = container->newModel();
        model->Init();
        model->FetchCrossPromo(row.name);
        ASSERT_TRUE(crosspromotest::StepUntil(
            world, [&] { return model->CurrentBanner().has_value(); }, 30))
            << row.name;
        // The counters are planted only after the banner has loaded, so loading cannot disturb the
        // values the rules are about to read.
        model->impressionCounter = row.impressions;
        model->clickCounter = row.clicks;
        model->repeatCounter = row.requests;
        // Without clearing, a line logged for an earlier row could satisfy or break the check of
        // this one.
        world.Log().Clear();
        EXPECT_EQ(model->CanShowBanner(), row.can) << row.name;
        if (*row.line)
        {
            EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, row.line)) << row.name;
        }
        else
        {
            // Only the rules' own lines: a video download of the container may finish and log meanwhile.
            EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Info, "Crosspromo banner")) << row.name;
        }
    }
}

TEST(WeightedChoiceTest, WeightsShareTheDrawsAndNegativeOnesNever)
{
    const auto data = [](std::vector<float> weights)
    {
        std::vector<Data::CrossPromoData> list;
        for (float w : weights)
        {
            Data::CrossPromoData d;
            d.Weight = w;
            list.push_back(d);
        }
        return list;
    };
    // Returns the fraction of 4000 draws that picked the first candidate. The fixed seed makes the
    // result the same on each run.
    const auto share = [&](std::vector<float> weights)
    {
        const auto list = data(weights);
        std::vector<const Data::CrossPromoData*> candidates;
        // The loop variable has to be a reference, since the candidates are pointers into list.
        // Pointers to copies would dangle after each round.
        for (const auto& d : list)
            candidates.push_back(&d);
        engine::Random random(1234);
        const CrossPromoModel::RandomRange range = [&](float min, float max)
        { return random.Range(min, max); };
        int first = 0;
        const int draws = 4000;
        // The comparison is against an optional holding index 0, so an empty result counts as no
        // hit.
        for (int i = 0; i < draws; ++i)
            first += CrossPromoModel::ChooseWeighted(candidates, range) == std::optional<size_t>(0);
        return static_cast<double>(first) / draws;
    };
    // Weights 1 and 3 give the first 1 / (1 + 3) = 0.25. Over 4000 draws the standard deviation is
    // about 0.007, so a tolerance of 0.03 is generous.
    EXPECT_NEAR(share({1, 3}), 0.25, 0.03);
    EXPECT_EQ(share({-1, 2}), 0.0);
    // With a total of zero there is nothing to draw from, and the first candidate wins each time.
    EXPECT_EQ(share({0, 0}), 1.0);
    // The -5 is skipped and not subtracted from the total, which leaves 2 / (2 + 2) = 0.5 for the
    // first.
    EXPECT_NEAR(share({2, -5, 2}), 0.5, 0.03);
    const auto negative = data({-1, -2});
    // Candidates that are all negative are an error and throw, while an empty list just below
    // gives an empty result.
    EXPECT_THROW(
        CrossPromoModel::ChooseWeighted({&negative[0], &negative[1]}, [](float, float) { return 0.f; }),
        std::domain_error);
    EXPECT_FALSE(CrossPromoModel::ChooseWeighted({}, [](float, float) { return 0.f; }).has_value());
}

TEST_F(BannerViewTest, AllNegativeWeightsEndTheChoiceWithAnError)
{
    Install("\"crosspromo_menu_android\": " +
            Feature({Entry("app.red", -1, "red.mp4"), Entry("app.blue", -2, "blue.mp4")}));
    CrossPromoView* view = MakeView();
    // The exception of the weighted choice must not escape into the frame loop. It shows up as one
    // error line, which is the signal to wait for.
    ASSERT_TRUE(crosspromotest::StepUntil(
        world,
        [&] { return world.Log().Contains(engine::LogLevel::Error, "CrossPromo banner choice failed"); }));
    view->Show();
    // A few frames after Show give a late banner the chance to appear before its absence is
    // checked.
    world.Step(3);
    EXPECT_FALSE(Model()->CurrentBanner().has_value());
    EXPECT_FALSE(view->IsContainerShown());
}
} // namespace
