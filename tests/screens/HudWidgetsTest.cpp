/*
 * Checks the widgets of the level display one at a time: progress bar and stars, level band,
 * counters, localized and templated texts, flying coins and notices. The fixture registers a model
 * controller and a pool in Globals by hand; each test then builds its small object tree, wires the
 * public fields of a view and drives it by direct calls, by changes of GameData values or by
 * stepping the world. Fields must be wired before the view reads them, so several tests build
 * inside a Construction and compare after its End, while another switches the object off and on.
 * Timed effects advance with the world's steps, not with real time.
 */
#include "ScreensTestSupport.h"

#include "core/format/UnitFormatter.h"
#include "core/pool/Pooler.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/math/Random.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LocalizationParamsManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/hud/ANoticeView.h"
#include "screens/hud/AStarView.h"
#include "screens/hud/LevelBarView.h"
#include "screens/hud/LevelView.h"
#include "screens/hud/MoneyFlyer.h"
#include "screens/hud/MoneyFlyerGenerator.h"
#include "screens/hud/MoneyView.h"
#include "screens/hud/NotificationView.h"
#include "screens/hud/ReplayCoinsView.h"
#include "screens/hud/ResultProgressBar.h"
#include "screens/hud/StarsView.h"
#include "screens/hud/StepProgressView.h"
#include "screens/hud/TextFormatView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class HudWidgetsTest : public screenstest::ScreensTest
{
  protected:
    HudWidgetsTest()
    {
        globals = Add<Globals>("Globals");
        model = Add<ModelController>("ModelController");
        // The views reach the model and the pool through Globals, so both are entered here before
        // a test adds a view.
        globals->modelController = model;
        globals->pooler = Add<Pooler>("Pool");
        // The locator asks for 60 frames per second; the world steps at its own 30.
        engine::Application::SetTargetFrameRate(30);
    }

    /// An interface element (with a layout rectangle).
    engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject* o = Make(name, parent);
        engine::RectTransform::Ensure(*o);
        return o;
    }
    engine::Text* Label(const std::string& name, engine::SceneObject* parent = nullptr)
    {
        return Element(name, parent)->AddComponent<engine::Text>();
    }
    static bool On(const engine::SceneObject* o) { return o->ActiveSelf(); }

    Globals* globals = nullptr;
    ModelController* model = nullptr;
};

// The step bar and its stars: starOn, starView, starOnMiddle, starViewMiddle after each value.
struct StepStarsCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    GameStep step;
    bool barActive;
    // Applied in order; only the state after the last one is compared, which lets a case light a
    // star and then drop below its threshold. It must not be empty, because the test reads
    // values.back().
    std::vector<float> values;
    std::string text;
    std::vector<bool> stars; // on, view, onMiddle, viewMiddle
};

class StepProgressStarsTest : public HudWidgetsTest, public ::testing::WithParamInterface<StepStarsCase>
{
};

TEST_P(StepProgressStarsTest, LightsTheStarsOfTheStep)
{
    const StepStarsCase& c = GetParam();
    engine::SceneObject* barObject = Element("StepProgress");
    auto* view = barObject->AddComponent<StepProgressView>();
    auto* bar = Element("Bar", barObject)->AddComponent<UIProgressBar>();
    auto* fill = Element("Fill", bar->GetSceneObject())->AddComponent<engine::UiImage>();
    bar->inner = fill;
    view->uIProgressBar = bar;
    view->text = Label("Percent", barObject);
    std::vector<engine::SceneObject*> stars;
    for (const char* star : {"StarOn", "StarView", "StarOnMiddle", "StarViewMiddle"})
    {
        stars.push_back(Make(star, barObject));
        // All four start switched off, so a true in the result means that the view switched the
        // object on.
        stars.back()->SetActive(false);
    }
    view->starOn = stars[0];
    view->starView = stars[1];
    view->starOnMiddle = stars[2];
    view->starViewMiddle = stars[3];
    view->SetActive(c.barActive);
    // The step and the bar's visibility decide which stars may light, so both are set before the
    // first value.
    model->SetStep(c.step);

    for (float p : c.values)
        view->SetPercent(p);
    EXPECT_EQ(view->text->GetText(), c.text);
    // The fill is clamped to the range 0 to 1: 1.3 gives 1 and -0.4 gives 0.
    EXPECT_FLOAT_EQ(fill->FillAmount(), std::min(std::max(c.values.back(), 0.f), 1.f));
    // The order has to match the names created above and the `stars` column of the table.
    EXPECT_EQ((std::vector<bool>{On(stars[0]), On(stars[1]), On(stars[2]), On(stars[3])}), c.stars);
}

// In the Test step 0.5 already lights the middle star and 1 lights both. Falling back to 0.3 puts
// both lit stars out but leaves the two view objects showing. With a hidden bar even a full value
// leaves starOn off.
const StepStarsCase kStepStars[] = {
    {"HammerOverFullLightsTheEndStar", GameStep::Hammer, true, {1.3f}, "100%", {true, true, false, false}},
    {"HammerDropsBackBelowFull", GameStep::Hammer, true, {1.3f, 0.2f}, "20%", {false, true, false, false}},
    {"HiddenBarLightsNoStar", GameStep::Polish, false, {1.f}, "100%", {false, true, false, false}},
    {"SizeBelowZeroClamps", GameStep::IncreaseSize, true, {-0.4f}, "0%", {false, true, false, false}},
    {"TestHalfLightsTheMiddleStar", GameStep::Test, true, {0.5f}, "50%", {false, true, true, true}},
    {"TestFullLightsBoth", GameStep::Test, true, {1.f}, "100%", {true, true, true, true}},
    {"TestBackBelowHalf", GameStep::Test, true, {1.f, 0.3f}, "30%", {false, true, false, true}},
    {"PaintHidesTheFrameOnly", GameStep::Paint, true, {0.5f, 1.f}, "100%", {false, false, false, false}},
    {"ReviewKeepsALitStar", GameStep::Review, true, {1.f}, "100%", {false, false, false, false}},
};

INSTANTIATE_TEST_SUITE_P(Table, StepProgressStarsTest, ::testing::ValuesIn(kStepStars),
                         [](const ::testing::TestParamInfo<StepStarsCase>& info) { return info.param.name; });

TEST_F(HudWidgetsTest, StarsGrowFromTheTemplateAndPulseTheLastLitOne)
{
    engine::SceneObject* row = Element("Stars");
    auto* stars = row->AddComponent<StarsView>();
    auto makeStar = [&](const std::string& name)
    {
        engine::SceneObject* o = Element(name, row);
        auto* star = o->AddComponent<AStarView>();
        star->objOn = Make("On", o);
        star->objOff = Make("Off", o);
        return star;
    };
    stars->aStarView = makeStar("Star0");
    // A second star stands under the row without being handed to the view. SetMaxStar(5) has to
    // count it: two present and three copies make the five children, where ignoring it would leave
    // six.
    makeStar("Star1");
    stars->SetMaxStar(5);
    ASSERT_EQ(stars->listStar.size(), 5u);
    EXPECT_EQ(row->ChildCount(), 5u) << "copies go under the template's parent";
    stars->SetMaxStar(3);
    EXPECT_EQ(stars->listStar.size(), 5u) << "never removes stars";

    stars->SetStarOn(3);
    EXPECT_EQ(stars->CurrentStarOn, 3);
    std::vector<bool> lit;
    for (const auto& star : stars->listStar)
        lit.push_back(star->objOn->ActiveSelf() && !star->objOff->ActiveSelf());
    // Three lit stars are the first three; a star counts as lit only if its on object shows and
    // its off object does not.
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false, false}));
    world.StepSeconds(0.2f);
    // The pulse belongs to index 2, the last of the three lit. It is near its height of 1.2 after
    // 0.2 seconds and back at 1 after 0.45, while its neighbour keeps its scale.
    EXPECT_NEAR(stars->listStar[2]->GetTransform()->LocalScale().x, 1.2f, 0.02f);
    EXPECT_FLOAT_EQ(stars->listStar[1]->GetTransform()->LocalScale().x, 1.f);
    world.StepSeconds(0.25f);
    EXPECT_NEAR(stars->listStar[2]->GetTransform()->LocalScale().x, 1.f, 1e-4f);

    stars->SetStarOn(0);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u) << "no star pulses for zero";
    for (const auto& star : stars->listStar)
        EXPECT_FALSE(star->objOn->ActiveSelf());
}

TEST_F(HudWidgetsTest, StarsViewAlreadyFullerThanAskedKeepsItsStars)
{
    engine::SceneObject* row = Element("Stars");
    auto* stars = row->AddComponent<StarsView>();
    for (int i = 0; i < 6; ++i)
        Element("Star" + std::to_string(i), row)->AddComponent<AStarView>();
    // Six stars stand under the row when five are asked for; all six are taken into the list and
    // none is removed.
    stars->SetMaxStar(5);
    EXPECT_EQ(stars->listStar.size(), 6u);
}

struct LevelBarCase
{
    const char* name;
    // Counted from zero, while the bar works with the level number, which is one higher.
    int levelIndex;
    std::string begin, end, label;
    int lit;
};

class LevelBarTest : public HudWidgetsTest, public ::testing::WithParamInterface<LevelBarCase>
{
};

TEST_P(LevelBarTest, ShowsTheBandOfTheLevelNumber)
{
    const LevelBarCase& c = GetParam();
    // Set before the bar is built, so the texts must come from the value present at the start and
    // not from a later change.
    GameData::LeveIndex()->SetValue(c.levelIndex);
    screenstest::Construction construction;
    engine::SceneObject* barObject = Element("LevelBar");
    auto* bar = barObject->AddComponent<LevelBarView>();
    for (int i = 0; i < 5; ++i)
        bar->cellsBar.emplace_back(
            Element("Cell" + std::to_string(i), barObject)->AddComponent<engine::UiImage>());
    bar->beginText = Label("Begin", barObject);
    bar->endText = Label("End", barObject);
    bar->labelText = Label("Rank", barObject);
    // The cells and labels are wired by now; the bar is expected to show its band right after this
    // call, without a step.
    construction.End();

    EXPECT_EQ(bar->beginText->GetText(), c.begin);
    EXPECT_EQ(bar->endText->GetText(), c.end);
    EXPECT_EQ(bar->labelText->GetText(), c.label);
    int lit = 0;
    for (const auto& cell : bar->cellsBar)
        lit += cell->GetColor() == bar->colorActive ? 1 : 0;
    EXPECT_EQ(lit, c.lit);
}

// Bands are five levels wide and the lit cells are the level number less the start of its band.
// Index 7 is level 8 in the band 5 to 10, so 3 cells are lit. Index 4 is level 5, which already
// opens the next band with none lit.
const LevelBarCase kLevelBars[] = {
    {"FirstLevel", 0, "0", "5", "Newbie", 1},
    {"FifthLevelStartsTheNextBand", 4, "5", "10", "Novice", 0},
    {"MidBand", 7, "5", "10", "Novice", 3},
    {"PastTheLastLabel", 79, "80", "85", "Legendary", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, LevelBarTest, ::testing::ValuesIn(kLevelBars),
                         [](const ::testing::TestParamInfo<LevelBarCase>& info) { return info.param.name; });

TEST_F(HudWidgetsTest, CountersFollowTheirValuesWhileActive)
{
    engine::SceneObject* hud = Element("Hud");
    auto* levelBar = hud->AddComponent<LevelBarView>();
    levelBar->labelText = Label("Rank", hud);
    auto* replay = Element("Replay", hud)->AddComponent<ReplayCoinsView>();
    replay->m_coinsText = Label("ReplayText", hud);
    // The labels were attached after the components had been added, so switching the object off
    // and on makes the views read the current values into them.
    hud->SetActive(false);
    hud->SetActive(true);
    EXPECT_EQ(levelBar->labelText->GetText(), "Newbie");
    EXPECT_EQ(replay->m_coinsText->GetText(), "0");

    // Index 12 is level 13, in the band from 10 to 15. The texts must change at once, without a
    // step.
    GameData::LeveIndex()->SetValue(12);
    GameData::ReplayCoins()->SetValue(3);
    EXPECT_EQ(levelBar->labelText->GetText(), "Rookie");
    EXPECT_EQ(replay->m_coinsText->GetText(), "3");

    hud->SetActive(false);
    GameData::LeveIndex()->SetValue(40);
    GameData::ReplayCoins()->SetValue(7);
    EXPECT_EQ(levelBar->labelText->GetText(), "Rookie") << "no listening while inactive";
    EXPECT_EQ(replay->m_coinsText->GetText(), "3");
    // Changes made while the object was off are caught up on activation: the current value is
    // read, not just later changes awaited.
    hud->SetActive(true);
    EXPECT_EQ(levelBar->labelText->GetText(), "Seasoned");
    EXPECT_EQ(replay->m_coinsText->GetText(), "7");
}

TEST_F(HudWidgetsTest, LevelNumberRendersItsTermWithTheParameterAndTheLanguage)
{
    // A term lists its texts in the order of the languages: the first is English, the second
    // Russian.
    ASSERT_TRUE(engine::LocalizationManager::LoadSource(
        R"({ "languages": [ { "name": "English", "code": "en" }, { "name": "Russian", "code": "ru" } ],
             "terms": { "level_number": [ "LEVEL {[levelNumber]}", "УРОВЕНЬ {[levelNumber]}" ] } })"));
    ASSERT_TRUE(engine::LocalizationManager::SetCurrentLanguage("English"));
    GameData::LeveIndex()->SetValue(2);
    screenstest::Construction construction;
    engine::SceneObject* o = Element("Level");
    engine::Text* text = o->AddComponent<engine::Text>();
    auto* params = o->AddComponent<engine::LocalizationParamsManager>();
    params->SetTerm("level_number");
    auto* view = o->AddComponent<LevelView>();
    // Added to the zero-based index for display: index 2 shows as level 3.
    view->delta = 1;
    view->m_localizationParamsManager = params;
    construction.End();
    EXPECT_EQ(text->GetText(), "LEVEL 3");

    GameData::LeveIndex()->SetValue(3);
    EXPECT_EQ(text->GetText(), "LEVEL 4");
    engine::LocalizationManager::SetCurrentLanguage("Russian");
    // A new level value shows at once, but the changed language is compared only after a step.
    world.Step();
    EXPECT_EQ(text->GetText(), "УРОВЕНЬ 4");

    // A term the source lacks is shown as its own key and leaves a warning, so a gap in the texts
    // is visible instead of blank.
    params->SetTerm("missing_term");
    EXPECT_EQ(text->GetText(), "missing_term");
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "Localization has no term 'missing_term'"));
}

TEST_F(HudWidgetsTest, MoneyCounterWritesBigNumbersUpperCasedAndRefitsNextFrame)
{
    GameData::Money()->SetValue(1530.0);
    GameData::isBonusLevel = true;
    screenstest::Construction construction;
    engine::SceneObject* o = Element("Money");
    auto* money = o->AddComponent<MoneyView>();
    money->textView = Label("Amount", o);
    auto* fitter = money->textView->GetSceneObject()->AddComponent<engine::ContentSizeFitter>();
    money->contentSizeFitter = fitter;
    money->moneyBustObject = Make("Bonus", o);
    money->moneyBustObject->SetActive(false);
    construction.End();

    // The expected text comes from the formatter itself, so the test fixes the upper case and not
    // the suffix that the formatter chooses.
    std::string expected = UnitFormatter::ToString(1530.0, "0.#");
    for (char& ch : expected)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(money->textView->GetText(), expected);
    EXPECT_NE(expected, "1530") << "the big-number display shortens thousands";
    EXPECT_TRUE(money->moneyBustObject->ActiveSelf());
    // The fitter is off in the frame in which the text changes and on again after the next step,
    // which makes it measure the new text.
    EXPECT_FALSE(fitter->Enabled());
    world.Step();
    EXPECT_TRUE(fitter->Enabled());

    GameData::Money()->SetValue(12.0);
    EXPECT_EQ(money->textView->GetText(), "12");
}

struct FormatCase
{
    const char* name;
    std::string format;
    std::vector<std::string> inputs;
    std::string expected;
};

TEST_F(HudWidgetsTest, TextTemplateFillsItsPlaces)
{
    // A place takes the input at its index and may repeat or stand out of order. Without an input
    // at that index it stays as written, and an input without a place is dropped. {10} must be
    // read as a whole and take the eleventh input, not as {1} followed by a 0.
    const FormatCase cases[] = {
        {"OnePlace", "Get {0} coins", {"4"}, "Get 4 coins"},
        {"RepeatedAndOrdered", "{1}/{0} {1}", {"a", "b"}, "b/a b"},
        {"InputWithoutAPlace", "No places", {"x"}, "No places"},
        {"PlaceWithoutAnInput", "{0} and {2}", {"x"}, "x and {2}"},
        {"TwoDigitPlace", "{10}{1}", {"", "y", "", "", "", "", "", "", "", "", "z"}, "zy"},
    };
    auto* view = Element("Template")->AddComponent<TextFormatView>();
    view->textView = Label("Text");
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        view->format = c.format;
        EXPECT_EQ(view->SetString(c.inputs), c.expected);
        EXPECT_EQ(view->textView->GetText(), c.expected);
        // The template must survive the filling, or a second call would find no places left.
        EXPECT_EQ(view->format, c.format);
    }
}

TEST_F(HudWidgetsTest, ResultBarShowsOverTheMaximumAsFullAndFillsOverTime)
{
    auto* result = Element("Result")->AddComponent<ResultProgressBar>();
    auto* bar = Element("Bar")->AddComponent<UIProgressBar>();
    result->progressBar = bar;
    auto* star = Element("Star")->AddComponent<AStarView>();
    star->objOn = Make("On", star->GetSceneObject());
    result->starView = star;
    // 0.8 lies above this maximum of 0.5, so the bar reads as full and the star lights.
    result->maxPercent = 0.5f;
    result->SetPercent(0.8f);
    EXPECT_FLOAT_EQ(result->currentPercent, 1.f);
    EXPECT_TRUE(star->objOn->ActiveSelf());

    int raised = 0;
    bool done = false;
    result->OnIncreaseupdated.AddListener([&raised](engine::Vector3) { ++raised; });
    // The move runs from 0 to 0.6 in half a second, about 15 steps at 30 a second. The star goes
    // out as soon as it starts, and stepping 0.6 seconds leaves a margin for the end callback.
    result->LerpPercentTo(0.f, 0.6f, 1.f, 0.5f, [&done] { done = true; });
    EXPECT_FALSE(star->objOn->ActiveSelf());
    world.StepSeconds(0.6f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(result->currentPercent, 0.6f);
    // The event has to come throughout the move, not just once at its end.
    EXPECT_GT(raised, 10);
    // Also drops the listener that refers to the local `raised`.
    result->ClearEvent();
    EXPECT_EQ(result->OnIncreaseupdated.ListenerCount(), 0u);
}

TEST_F(HudWidgetsTest, FlyingCoinsLeaveOnePerFrameAndReturnToThePool)
{
    // A fixed seed makes the random part of the flights the same in every run.
    engine::Random::Shared().InitState(7);
    auto* generator = Element("Flyers")->AddComponent<MoneyFlyerGenerator>();
    generator->moneyFlyer = engine::TemplateRef("Templates/MoneyFlyer");
    // Held by reference, so the list sizes read below follow the pool as coins leave and return.
    Pooler::PoolerStore& store = globals->pooler->GetPooler(generator->moneyFlyer);
    const engine::Vector3 from{0.f, 0.f, 0.f};
    const engine::Vector3 to{4.f, 8.f, 0.f};

    generator->StartFly(3, from, to);
    EXPECT_EQ(store.listActive.size(), 1u) << "the first coin leaves in the frame of the call";
    world.Step();
    EXPECT_EQ(store.listActive.size(), 2u);
    world.Step();
    EXPECT_EQ(store.listActive.size(), 3u);
    for (const auto& coin : store.listActive)
    {
        const float z = coin->GetTransform()->LocalEulerAngles().z;
        EXPECT_EQ(z, std::round(z)) << "a whole number of degrees";
    }
    // Long enough for the last coin too, which left two frames after the first.
    world.StepSeconds(1.1f);
    EXPECT_TRUE(store.listActive.empty());
    ASSERT_EQ(store.listInactive.size(), 3u);
    // A returned coin keeps its last position, which shows that it reached the target before it
    // went back.
    EXPECT_NEAR((store.listInactive[0]->GetTransform()->Position() - to).Magnitude(), 0.f, 1e-3f);

    generator->StartFly(1, from, to);
    // Of three free coins one is taken, leaving two; the generator still having three children
    // shows that no new coin was made.
    EXPECT_EQ(store.listInactive.size(), 2u) << "a free coin is reused";
    EXPECT_EQ(generator->GetSceneObject()->ChildCount(), 3u);
}

TEST_F(HudWidgetsTest, NoticesComeFromThePoolAndTheWarningPlays)
{
    auto* view = Element("Notices")->AddComponent<NotificationView>();
    view->noticeView = engine::TemplateRef("Templates/Notice");
    globals->notificationView = view;
    Pooler::PoolerStore& store = globals->pooler->GetPooler(view->noticeView);

    view->AddNotice("PERFECT!", engine::Color(1.f, 0.8f, 0.2f));
    ASSERT_EQ(store.listActive.size(), 1u);
    // The pool lists its objects by a common type, so the cast also checks that the template
    // really made a notice.
    auto* notice = dynamic_cast<ANoticeView*>(store.listActive[0].Get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->textView->GetText(), "PERFECT!");
    EXPECT_EQ(notice->textView->GetColor(), engine::Color(1.f, 0.8f, 0.2f));
    // Hands the notice back by hand, before its animation could end, so the next AddNotice finds a
    // free one.
    notice->InvokeOnDone();
    EXPECT_EQ(store.listInactive.size(), 1u);
    view->AddNotice("AGAIN", engine::Color::White());
    EXPECT_EQ(store.listActive.size(), 1u);
    EXPECT_TRUE(store.listInactive.empty()) << "the free notice is taken again";
    world.StepSeconds(1.6f);
    EXPECT_EQ(store.listInactive.size(), 1u) << "the notice's animation ends by handing it back";
    view->AddNotice("THIRD", engine::Color::White());
    world.StepSeconds(0.5f);
    // This notice has already played to its end once. If it went on from there it would be back in
    // the pool by now; a full run takes another 1.1 seconds.
    EXPECT_EQ(store.listActive.size(), 1u) << "a reused notice plays its animation from the start";
    world.StepSeconds(1.1f);
    EXPECT_EQ(store.listInactive.size(), 1u);

    view->warningText = Label("Warning");
    auto* animator = view->GetSceneObject()->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // The controller has a trigger but no states or transitions, so nothing uses the trigger up
    // before the check below reads it.
    controller->parameters.push_back({"Play", engine::AnimatorController::ParameterType::Trigger, 0.f});
    animator->SetController(controller);
    view->warningAnimator = animator;
    view->ShowWarning("Too small!");
    EXPECT_EQ(view->warningText->GetText(), "Too small!");
    EXPECT_TRUE(animator->GetBool("Play")) << "the trigger is set";
}

} // namespace
