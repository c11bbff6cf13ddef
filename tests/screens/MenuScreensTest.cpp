/*
 * Tests the menu, in-level and navigation screens together with the level flow, trophy room and
 * paper they drive. Build wires a small main scene whose recording subclasses write the calls they
 * get into one shared list, so a test can compare the order of calls across objects. Trophies go
 * into the save through GameData, while the save sees the level list through the fixture's shelf.
 * The menu looks for a level on the first world step, not in Build, so anything that steers the
 * search must be set before that step.
 */
#include "ScreensTestSupport.h"

#include "core/save/DataStoreAge.h"
#include "core/save/ITrophyShelf.h"
#include "core/save/TrophyViewData.h"
#include "engine/platform/Preferences.h"
#include "screens/hud/StepProgressView.h"
#include "screens/menu/HelpTextView.h"
#include "screens/menu/ListStageMenuView.h"
#include "screens/menu/PopupGame.h"
#include "screens/menu/PopupMenu.h"
#include "screens/menu/PopupNav.h"
#include "screens/menu/StageView.h"
#include "screens/popups/PopupSettings.h"
#include "screens/popups/PopupShop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using screenstest::Construction;

/// The level flow, trophy room and paper roll, recording what the screens ask of them.
struct Calls
{
    std::vector<std::string> list;
};

// The overrides record the request and do not call the base class, so no real level flow starts.
// The calls pointer must be set before any of them runs, which Build does.
class RecordingGameManager : public GameManager
{
  public:
    void PreviewGame() override
    {
        // The level is noted at the moment of the call, which shows that the menu had chosen it
        // before asking for the preview.
        calls->list.push_back("PreviewGame " + std::to_string(GameData::RestartedLevelID));
    }
    void StartGame() override { calls->list.push_back("StartGame"); }
    void Restart() override { calls->list.push_back("Restart"); }
    Calls* calls = nullptr;
};

class RecordingTrophies : public TrophiesShelfController
{
  public:
    // When eventsSoFar is set, the analytics events already sent are added to the entry, as in
    // "Show false after game_press_home". This makes the order of event and call visible in one
    // string.
    void Show(bool force) override
    {
        calls->list.push_back(force ? "Show true" : "Show false");
        if (eventsSoFar)
            for (const std::string& event : eventsSoFar())
                calls->list.back() += " after " + event;
    }
    Calls* calls = nullptr;
    /// The analytics events sent before the room was asked to show.
    std::function<std::vector<std::string>()> eventsSoFar;
};

class RecordingPaper : public PaperView
{
  public:
    void Hide() override
    {
        // Recorded first and then passed on, so the paper is still really hidden.
        calls->list.push_back("PaperView.Hide");
        PaperView::Hide();
    }
    Calls* calls = nullptr;
};

/// The trophy files' view of the level list.
class TestShelf : public ITrophyShelf
{
  public:
    explicit TestShelf(const LevelsConfig& levels) : m_levels(levels) {}
    int LevelCount() const override { return static_cast<int>(m_levels.m_levels.size()); }
    std::string LevelId(int position) const override
    {
        // A position past the end throws std::out_of_range instead of reading beyond the list.
        return m_levels.m_levels.at(static_cast<size_t>(position)).m_level_id;
    }
    std::string GetNameById(int position) const override { return LevelId(position); }
    bool IsTrophyExist(const TrophyViewData&) const override { return true; }

  private:
    // A reference and not a copy: Build and SetLevels refill the list after the shelf is made, and
    // the shelf has to see the new levels.
    const LevelsConfig& m_levels;
};

class MenuScreensTest : public screenstest::ScreensTest
{
  protected:
    MenuScreensTest()
    {
        // Set in the constructor so that the shelf is available before a test stores its first
        // trophy.
        DataStoreAge::SetTrophyShelf([this] { return &shelf; });
    }
    // Removes the stored consent, so that a later test which expects no privacy button does not
    // find the keys.
    ~MenuScreensTest() override
    {
        engine::Preferences::DeleteKey(GDPR::GdprController::DialogShownKey);
        engine::Preferences::DeleteKey(GDPR::GdprController::AcceptPrivacyPolicyKey);
    }

    /// The main scene: locator, level flow, step machine, trophy room with `slots` slots, a level list
    /// of `levels` levels ("L0", "L1", ...), paper, outline and the registry with the menu (default),
    /// the in-level screen, the navigation bar, settings and shop.
    void Build(int slots = 3, int levels = 3)
    {
        // Replaces whatever list a test set earlier, so the levels argument has the last word.
        SetLevels(levels);
        // Stays open until Build returns. Components are added first and their references filled
        // in afterwards, the locator's last, so they must not start in between.
        Construction construction;
        engine::SceneObject* locator = Make("Globals");
        auto* globals = locator->AddComponent<Globals>();
        game = Add<RecordingGameManager>("GameManager");
        game->calls = &calls;
        model = Add<ModelController>("ModelController");
        trophies = Add<RecordingTrophies>("TrophyRoom");
        trophies->calls = &calls;
        // The number of slots limits the menu's level search as well as the length of the level
        // list does.
        trophies->m_trophies.resize(static_cast<size_t>(slots));
        paper = Add<RecordingPaper>("Paper");
        paper->calls = &calls;
        outline = Add<OutlineView>("Outline");

        engine::SceneObject* root = Make("Popups");
        auto* popups = root->AddComponent<PopupManager>();
        menu = Add<PopupMenu>("Menu", root);
        gdprButton = Make("Privacy", menu->GetSceneObject());
        menu->m_gdprButton = gdprButton;
        gameScreen = Add<PopupGame>("Game", root);
        center = Make("NextCenter", gameScreen->GetSceneObject());
        right = Make("NextRight", gameScreen->GetSceneObject());
        trophiesButton = Make("Trophies", gameScreen->GetSceneObject());
        gameScreen->buttonNextCenter = center;
        gameScreen->buttonNextRight = right;
        gameScreen->m_trophiesButton = trophiesButton;
        nav = Add<PopupNav>("Nav", root);
        nav->stepProgressView = Add<StepProgressView>("StepProgress", nav->GetSceneObject());
        settings = Add<PopupSettings>("Settings", root);
        shop = Add<PopupShop>("Shop", root);
        // Every screen starts hidden, so that only the default one, the menu, is visible once the
        // registry has started.
        for (Popup* p : std::vector<Popup*>{menu, gameScreen, nav, settings, shop})
            p->GetSceneObject()->SetActive(false);
        popups->defaultPopup = menu;

        globals->popupManager = popups;
        globals->gameManager = game;
        globals->modelController = model;
        globals->trophiesShelfController = trophies;
        globals->paperView = paper;
        globals->outlineView = outline;
        globals->m_levelsConfig = &levelList;
    }

    void SetLevels(int levels)
    {
        levelList.m_levels.clear();
        for (int i = 0; i < levels; ++i)
            levelList.m_levels.push_back({"L" + std::to_string(i)});
    }

    // Only the level name is filled in, which is enough for the level search. It must match the
    // "L" plus index names made by SetLevels.
    static void GiveTrophy(const std::string& levelName)
    {
        TrophyViewData record;
        record.levelName = levelName;
        GameData::SetTrophyData(record);
    }

    static bool Shown(const engine::SceneObject* o) { return o->ActiveSelf(); }

    Calls calls;
    // Declared before the shelf, which keeps a reference to it, so it is constructed first and
    // destroyed last.
    LevelsConfig levelList;
    TestShelf shelf{levelList};
    RecordingGameManager* game = nullptr;
    ModelController* model = nullptr;
    RecordingTrophies* trophies = nullptr;
    RecordingPaper* paper = nullptr;
    OutlineView* outline = nullptr;
    PopupMenu* menu = nullptr;
    PopupGame* gameScreen = nullptr;
    PopupNav* nav = nullptr;
    PopupSettings* settings = nullptr;
    PopupShop* shop = nullptr;
    engine::SceneObject* gdprButton = nullptr;
    engine::SceneObject* center = nullptr;
    engine::SceneObject* right = nullptr;
    engine::SceneObject* trophiesButton = nullptr;
};

TEST_F(MenuScreensTest, MenuStartsUpByChoosingALevelWithoutATrophyThenPreviewing)
{
    SetLevels(3);
    GiveTrophy("L0");
    GiveTrophy("L1");
    Build();
    EXPECT_TRUE(Shown(menu->GetSceneObject())) << "the default screen opens with the registry";
    EXPECT_TRUE(calls.list.empty()) << "the menu starts on its first frame";
    world.Step();
    // L0 and L1 have trophies, so the first free level is the one at index 2.
    EXPECT_EQ(calls.list, std::vector<std::string>{"PreviewGame 2"});
    EXPECT_FALSE(Shown(gdprButton)) << "no consent module: no privacy button";
}

// One run of the level search. The expected value is an index into the level list, or -1 when no
// level is chosen.
struct SearchCase
{
    const char* name;
    std::vector<std::string> trophies;
    int slots;
    int levels;
    bool forced;
    int expected;
};

class LevelSearchTest : public MenuScreensTest, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(LevelSearchTest, SetsTheFirstLevelWithoutATrophy)
{
    const SearchCase& c = GetParam();
    SetLevels(c.levels);
    for (const std::string& name : c.trophies)
        GiveTrophy(name);
    // Starts from a value that is no valid index, so that a search which chooses nothing can be
    // told from one that picks level 0.
    GameData::RestartedLevelID = -1;
    GameData::isShowLevelForce = c.forced;
    Build(c.slots, c.levels);
    world.Step();
    EXPECT_EQ(GameData::RestartedLevelID, c.expected);
}

// With one slot only L0 is looked at, so the missing trophies of L1 and L2 do not count. In the
// forced case no level has a trophy and a search would give 0, so the -1 proves that it was
// skipped.
const SearchCase kSearches[] = {
    {"FirstMissingTrophy", {"L0", "L1"}, 3, 3, false, 2},
    {"NoneMissing", {"L0", "L1", "L2"}, 3, 3, false, -1},
    {"MissingOnlyPastTheRoom", {"L0"}, 1, 3, false, -1},
    {"ForcedLevelSkipsTheSearch", {}, 3, 3, true, -1},
    {"RoomLargerThanTheList", {"L0", "L1"}, 5, 2, false, -1},
};

// GoogleTest needs unique suffixes made of letters, digits and underscores, so the case names must
// contain no spaces.
INSTANTIATE_TEST_SUITE_P(Table, LevelSearchTest, ::testing::ValuesIn(kSearches),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST_F(MenuScreensTest, ARoomLargerThanTheLevelListIsWarnedAndReadsNoLevelPastItsEnd)
{
    Build(4, 2);
    // Storing the trophies after Build is still in time, since the search waits for the step
    // below.
    GiveTrophy("L0");
    GiveTrophy("L1");
    world.Step();
    EXPECT_EQ(GameData::RestartedLevelID, -1);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Warning,
                             "PopupMenu: the trophy room has 4 slots but the level list only 2 levels"));
}

TEST_F(MenuScreensTest, PrivacyButtonFollowsTheStoredConsent)
{
    struct Case
    {
        bool shown;
        int accepted;
        bool expected;
    };
    // The settings are available only if the dialog was shown and the stored acceptance is exactly
    // 1; a value of 2 is refused like 0.
    for (const Case c :
         {Case{true, 1, true}, Case{true, 0, false}, Case{false, 1, false}, Case{true, 2, false}})
    {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " accepted " << c.accepted);
        engine::Preferences::DeleteKey(GDPR::GdprController::DialogShownKey);
        // The stored value is 0 on purpose: the presence of the key counts as shown, not its
        // value.
        if (c.shown)
            engine::Preferences::SetInt(GDPR::GdprController::DialogShownKey, 0);
        engine::Preferences::SetInt(GDPR::GdprController::AcceptPrivacyPolicyKey, c.accepted);
        EXPECT_EQ(GDPR::GdprController().SettingsAvailable(), c.expected);
    }

    engine::Preferences::SetInt(GDPR::GdprController::DialogShownKey, 1);
    engine::Preferences::SetInt(GDPR::GdprController::AcceptPrivacyPolicyKey, 1);
    // The consent object is what lets the menu offer its privacy button; with no such object in
    // the scene the button stays hidden.
    Add<GDPR::GdprRoot>("Consent");
    Build();
    world.Step();
    EXPECT_TRUE(Shown(gdprButton));
    menu->OnGDPRButtonClick();
    EXPECT_TRUE(world.Log().Contains("GdprRoot: the privacy settings window"));
}

TEST_F(MenuScreensTest, MenuButtonsOpenTheirScreensAndStartTheLevel)
{
    Build();
    world.Step();
    menu->OnSettingsButtonClick();
    menu->OpenShop();
    EXPECT_TRUE(Shown(settings->GetSceneObject()));
    EXPECT_TRUE(Shown(shop->GetSceneObject()));

    menu->ClickStartGame();
    EXPECT_FALSE(Shown(menu->GetSceneObject()));
    // Only the last entry is compared, because the menu's first frame has already recorded a
    // preview.
    EXPECT_EQ(calls.list.back(), "StartGame");
    nav->Restart();
    EXPECT_EQ(calls.list.back(), "Restart");
}

TEST_F(MenuScreensTest, NextButtonsKeepTheLastActionAndHideTogether)
{
    Build();
    gameScreen->Open();
    EXPECT_FALSE(Shown(center));
    EXPECT_FALSE(Shown(right));

    gameScreen->ClickNext(); // no kept action: only hides
    std::vector<std::string> ran;
    gameScreen->ShowNextStep(true, [&ran] { ran.push_back("A"); });
    // The second call replaces action A with B but leaves the first button visible. Either way
    // there is one kept action, so a click runs B alone and hides both buttons.
    gameScreen->ShowNextStep(false, [&ran] { ran.push_back("B"); });
    EXPECT_TRUE(Shown(center));
    EXPECT_TRUE(Shown(right));
    gameScreen->ClickNext();
    EXPECT_EQ(ran, std::vector<std::string>{"B"});
    EXPECT_FALSE(Shown(center));
    EXPECT_FALSE(Shown(right));

    // Passes the screen's own kept action back in. It must survive being assigned to itself and
    // run a second time.
    gameScreen->ShowNextStep(true, gameScreen->callBack);
    gameScreen->ClickNext();
    EXPECT_EQ(ran, (std::vector<std::string>{"B", "B"})) << "the kept action stays kept";

    gameScreen->ShowNextStep(true, nullptr);
    gameScreen->HideNext();
    EXPECT_FALSE(Shown(right));
}

TEST_F(MenuScreensTest, TrophiesButtonShowsFromTheSecondLevelUntilPlayStarts)
{
    Build();
    gameScreen->Open();
    EXPECT_FALSE(Shown(trophiesButton)) << "first level";
    gameScreen->Close();

    // Changed while the screen is closed, so that the next opening decides anew whether to show
    // the button.
    GameData::LeveIndex()->SetValue(3);
    gameScreen->Open();
    EXPECT_TRUE(Shown(trophiesButton));
    model->onProgressChanged.Invoke();
    EXPECT_TRUE(Shown(trophiesButton)) << "not started yet";
    // Starting play does not have to hide the button by itself; the check comes after the progress
    // notice that follows.
    model->SetStartedPlay(true);
    model->onProgressChanged.Invoke();
    EXPECT_FALSE(Shown(trophiesButton));

    gameScreen->Close();
    // This is the state in which an open screen showed the button. It stays hidden here because
    // closing ended the listening.
    model->SetStartedPlay(false);
    model->onProgressChanged.Invoke();
    EXPECT_FALSE(Shown(trophiesButton)) << "a closed screen does not listen";
}

TEST_F(MenuScreensTest, TrophiesButtonLeavesForTheRoomInOrder)
{
    Build();
    world.Step();
    // Drops the preview recorded on the first frame, so that the list holds only what the button
    // causes.
    calls.list.clear();
    nav->Open();
    gameScreen->Open();
    int stepNotices = 0;
    model->OnStepChanged.AddListener([&stepNotices] { ++stepNotices; });
    // Progress notices go into the same list, so the exact comparison below also proves that none
    // was sent.
    model->onProgressChanged.AddListener([this] { calls.list.push_back("progress"); });

    trophies->eventsSoFar = [this] { return Events(); };
    ASSERT_TRUE(Events().empty());
    gameScreen->TrophiesButtonClick();
    EXPECT_EQ(Events(), std::vector<std::string>{"game_press_home"});
    EXPECT_EQ(calls.list, (std::vector<std::string>{"Show false after game_press_home", "PaperView.Hide"}));
    EXPECT_FALSE(Shown(outline->GetSceneObject()));
    EXPECT_EQ(model->Step(), GameStep::Review);
    EXPECT_EQ(stepNotices, 0) << "the step is set without a notice";
    for (Popup* p : std::vector<Popup*>{gameScreen, nav, menu})
        EXPECT_FALSE(Shown(p->GetSceneObject()));
}

TEST_F(MenuScreensTest, HelpTextsAndStageRowFollowTheStep)
{
    Build();
    auto* help = Add<HelpTextView>("Help", gameScreen->GetSceneObject());
    for (GameStep step : {GameStep::IncreaseSize, GameStep::Hammer, GameStep::Paint})
    {
        auto* element =
            Add<HelpTexElement>("Help" + std::to_string(static_cast<int>(step)), help->GetSceneObject());
        element->gameStep = step;
        help->elements.emplace_back(element);
    }
    auto activeHelp = [help]
    {
        std::vector<int> shown;
        for (const auto& e : help->elements)
            if (e->GetSceneObject()->ActiveSelf())
                shown.push_back(static_cast<int>(e->gameStep));
        return shown;
    };
    help->SetStep(GameStep::Hammer);
    EXPECT_EQ(activeHelp(), std::vector<int>{1});
    // No help element was made for this step, so all of them must be switched off.
    help->SetStep(GameStep::Test);
    EXPECT_EQ(activeHelp(), std::vector<int>{});

    // The row: seven indicators, one hidden from the start (gathered all the same).
    engine::SceneObject* rowObject = Make("Stages");
    // Inactive before the row component is added, so the step set further down finds a row that is
    // not listening yet.
    rowObject->SetActive(false);
    std::vector<StageView*> stages;
    // Relies on the steps being numbered without gaps from 0 to Test, which is 6, so that each
    // index is also its step.
    for (int i = 0; i <= static_cast<int>(GameStep::Test); ++i)
    {
        auto* stage = Add<StageView>("Stage" + std::to_string(i), rowObject);
        stage->step = static_cast<GameStep>(i);
        stages.push_back(stage);
    }
    stages[3]->GetSceneObject()->SetActive(false);
    auto* row = rowObject->AddComponent<ListStageMenuView>();
    auto activeStages = [&stages]
    {
        std::vector<int> shown;
        for (StageView* s : stages)
            if (s->GetSceneObject()->ActiveSelf())
                shown.push_back(static_cast<int>(s->step));
        return shown;
    };
    model->SetStep(GameStep::Paint);
    rowObject->SetActive(true);
    EXPECT_EQ(activeStages(), (std::vector<int>{0, 1, 2, 4, 5, 6})) << "no refresh when it becomes active";
    // Setting the same step again still sends a notice. The row reacts by showing only indicator
    // 3, the one that was hidden at the start.
    model->SetStep(GameStep::Paint);
    EXPECT_EQ(activeStages(), std::vector<int>{3});
    EXPECT_EQ(row->StageViews().size(), 7u);
    rowObject->SetActive(false);
    // The row misses this change and does not catch up when it is activated again, so the
    // indicator for Paint stays.
    model->SetStep(GameStep::Test);
    rowObject->SetActive(true);
    EXPECT_EQ(activeStages(), std::vector<int>{3}) << "no listening while inactive";
}

TEST_F(MenuScreensTest, RestartButtonTakesPressesAsTheStepMachineSays)
{
    Build();
    nav->Open();
    auto* button = Add<engine::Button>("Restart", nav->GetSceneObject());
    // The button is assigned after the screen has opened, so the calls below have to use the field
    // as it is at that moment.
    nav->buttonRestart = button;
    nav->SetInteractableRestart(false);
    EXPECT_FALSE(button->IsInteractable());
    nav->SetInteractableRestart(true);
    EXPECT_TRUE(button->IsInteractable());
}

} // namespace
