/*
 * Drives the shop's lists, grids, roulette, hammer models and star cell through scene objects
 * built in code, and reads the result back from active flags, labels, sprites, the money and the
 * logged events. The fixture wires a locator to the shops, the level list and the progress items,
 * and the Make functions build the cells the views fill. A test usually sets money, progress and
 * unlocks first, then builds a view, then clicks or changes the shop. Colour lists are filled on
 * the world step after they are made, while a hammer grid is filled as soon as it is activated.
 * Views and shops share the same item objects, so a change made through one view can be checked in
 * another.
 */
#include "ShopTestSupport.h"

#include "core/config/ConfigManager.h"
#include "core/locator/Globals.h"
#include "crafting/level/BonusData.h"
#include "crafting/level/LevelsConfig.h"
#include "crafting/model/ModelController.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/popups/PopupManager.h"
#include "screens/progress/ProgressItemsConfig.h"
#include "screens/shop/AbstractContentView.h"
#include "screens/shop/AbstractShopView.h"
#include "screens/shop/AssignToButtonUnlockRandom.h"
#include "screens/shop/ButtonUnlockRandom.h"
#include "screens/shop/HammerSkinStoreView.h"
#include "screens/shop/ShopCollectStarCellView.h"
#include "screens/shop/ShopTextureView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Answer = testsupport::ScriptedAdSdk::Answer;

/// The parts of a list cell as made here, by the names of its lock views.
struct CellParts
{
    engine::SceneObject* root = nullptr;
    AbstractItemViewDataReference* parts = nullptr;
};

/// A main scene's locator over a colour, a hammer and a paper shop, with a progress configuration and a
/// level list, and builders of the list and grid objects the screens hold.
class ShopViewsTest : public shoptest::ShopTest
{
  protected:
    ShopViewsTest()
    {
        gold100.gold = 100;
        gold1500.gold = 1500;
        progress.total = 10;
        icon = MakeSprite(8, 8, std::vector<engine::Color>(64, engine::Color(1, 1, 1, 1)));
        // Tests address the colours by position: 0 is free, 1 costs gold, 2 needs progress, 3
        // needs a video and 4 is the bonus item. The strip of a colour list leaves out the last
        // one, so its cells have the same indices as the first four colours.
        AddColor("Red", &free);
        AddColor("Blue", &gold100);
        AddColor("Teal", &progress);
        AddColor("Yellow", &ads);
        AddColor("Rainbow", &ads, true);
        for (const char* name : {"Wooden", "Iron", "Golden", "Sledge", "Crystal"})
        {
            auto hammer = std::make_unique<HammerData>();
            hammer->SetName(name);
            // The cast gives both branches one type; pointers to two different cost classes have
            // no common type the conditional could pick by itself.
            hammer->cost = std::string(name) == "Wooden" ? static_cast<AbstractCost*>(&free) : &gold100;
            hammer->avatar = icon;
            hammers.push_back(std::move(hammer));
        }
        // Teal is the one progress item in the configuration and Rainbow the item of the level's
        // bonus. Both lists hold plain pointers to objects owned by colors, so a later
        // reallocation of that vector does not disturb them.
        progressItems.m_shopItems.emplace_back(colors[2].get());
        bonus.m_bonusItems.emplace_back(colors[4].get());
        Level level;
        level.m_level_id = "Pebble";
        level.bonusData = &bonus;
        levels.m_levels.push_back(level);

        engine::SceneObject::BeginConstruction();
        engine::SceneObject* root = engine::SceneObject::Create("Globals");
        engine::SceneObject* shops = engine::SceneObject::Create("Shops");
        // The shops are switched on at the end of the constructor, after their lists are filled
        // and the locator points to them, because a shop reads its stored choice when it is
        // enabled.
        shops->SetActive(false);
        colorShop = shops->AddComponent<ShopColorManager>();
        for (const auto& color : colors)
            colorShop->allData.emplace_back(color.get());
        hammerShop = shops->AddComponent<ShopHammerManager>();
        for (const auto& hammer : hammers)
            hammerShop->allData.emplace_back(hammer.get());
        auto* config = root->AddComponent<ConfigManager>();
        config->m_progressItemsConfig = &progressItems;
        model = engine::SceneObject::Create("Model")->AddComponent<ModelController>();
        globals = root->AddComponent<Globals>();
        globals->popupManager = engine::SceneObject::Create("Popups")->AddComponent<PopupManager>();
        globals->shopColorManager = colorShop;
        globals->shopHammerManager = hammerShop;
        globals->configManager = config;
        globals->modelController = model;
        globals->m_levelsConfig = &levels;
        engine::SceneObject::EndConstruction();
        // The locator asks for 60 frames per second; the world's seconds are counted at 30.
        engine::Application::SetTargetFrameRate(30);
        shops->SetActive(true);
        world.Step();
    }
    // The static locator outlives the fixture, while the configurations and items it leads to are
    // members. The destructor body runs before the members are destroyed, so the reset comes in
    // time.
    ~ShopViewsTest() override { Globals::instance.Reset(); }

    void AddColor(const char* name, AbstractCost* cost, bool isBonus = false)
    {
        auto color = std::make_unique<ColorData>();
        color->SetName(name);
        color->cost = cost;
        color->isBonusItem = isBonus;
        color->avatar = icon;
        color->rewardType = Mediation::VideoHandler::Type::get_color;
        colors.push_back(std::move(color));
    }

    /// A list cell with every lock view under parent.
    static CellParts MakeCell(const std::string& name, engine::SceneObject* parent)
    {
        // The parts are plain children of the cell root, and the reference component on the root
        // points to them. An item view is then given that component, so a test reaches any part of
        // a cell through its item view without searching by name.
        CellParts cell;
        cell.root = engine::SceneObject::Create(name, parent->GetTransform());
        auto* parts = cell.root->AddComponent<AbstractItemViewDataReference>();
        cell.parts = parts;
        auto child = [&](const char* n) { return engine::SceneObject::Create(n, cell.root->GetTransform()); };
        parts->avatar = child("Avatar")->AddComponent<engine::UiImage>();
        parts->currentView = child("Current");
        parts->adsLockView = child("Video");
        parts->goldLockView = child("Gold");
        parts->groupGoldEngough = child("Enough");
        parts->groupGoldNotEngough = child("NotEnough");
        // Two price labels let a test see that the text is written to each of them and not just to
        // the first.
        parts->goldText = {child("Price")->AddComponent<engine::Text>(),
                           child("Price2")->AddComponent<engine::Text>()};
        parts->progressLockView = child("Progress");
        parts->progressText = child("Percent")->AddComponent<engine::Text>();
        parts->progressFillAmount = child("Fill")->AddComponent<engine::UiImage>();
        parts->giftLockView = child("Gift");
        parts->chestLockView = child("Chest");
        cell.root->AddComponent<ColorItemView>()->abstractItemViewDataReference = parts;
        return cell;
    }

    /// A colour list with its template cell and, when asked, a bonus cell; created inside a construction.
    ShopColorView* MakeColorList(bool withBonusCell)
    {
        engine::SceneObject::BeginConstruction();
        engine::SceneObject* object = engine::SceneObject::Create("ColorList");
        engine::SceneObject* cells = engine::SceneObject::Create("Cells", object->GetTransform());
        auto* view = object->AddComponent<ShopColorView>();
        view->templ = MakeCell("Cell", cells).root;
        // The bonus cell hangs from the list object rather than from Cells, so the children of
        // Cells are the regular strip and can be counted and compared by index.
        if (withBonusCell)
            view->bonusItemView = MakeCell("BonusCell", object).root;
        engine::SceneObject::EndConstruction();
        return view;
    }

    /// A hammer grid with `cells` cells under a layout object and a roulette button.
    ContentHammerView* MakeHammerGrid(int cells)
    {
        engine::SceneObject::BeginConstruction();
        engine::SceneObject* object = engine::SceneObject::Create("HammerGrid");
        // The grid is switched on after its cells, its view and its button link are complete.
        // Activation fills the cells at once, so callers can read listCellView without stepping
        // the world.
        object->SetActive(false);
        for (int i = 0; i < cells; ++i)
        {
            engine::SceneObject* cell = engine::SceneObject::Create("Cell", object->GetTransform());
            auto* view = cell->AddComponent<ContentCellView>();
            view->avatarView =
                engine::SceneObject::Create("Avatar", cell->GetTransform())->AddComponent<engine::UiImage>();
            view->activeView = engine::SceneObject::Create("Active", cell->GetTransform());
            view->lockedView = engine::SceneObject::Create("Locked", cell->GetTransform());
            view->unlockedView = engine::SceneObject::Create("Unlocked", cell->GetTransform());
        }
        auto* grid = object->AddComponent<ContentHammerView>();
        // Each call makes a new button and overwrites spin, so after several grids it refers to
        // the button of the last one.
        spin = engine::SceneObject::Create("Spin")->AddComponent<ButtonUnlockRandom>();
        object->AddComponent<AssignToButtonUnlockRandom>()->buttonUnlockRandom = spin;
        engine::SceneObject::EndConstruction();
        object->SetActive(true);
        return grid;
    }

    // Ids come in the order of the list, so the free Wooden is first and a roulette winner in a
    // fresh save is at index 1.
    std::vector<std::string> UnlockedHammers() const
    {
        std::vector<std::string> ids;
        for (const auto& hammer : hammers)
            if (hammer->Unlocked())
                ids.push_back(hammer->Id());
        return ids;
    }
    // Matches the start of the entry, so a caller can pass a bare event name or add leading
    // parameters, as in "shop_buy_skin, type=None".
    size_t CountEvents(const std::string& name) const
    {
        size_t n = 0;
        for (const std::string& e : Events())
            n += e.rfind(name, 0) == 0 ? 1 : 0;
        return n;
    }

    // The text may stand anywhere in a line, and a line that holds it twice still counts once.
    size_t CountLog(engine::LogLevel level, const std::string& text)
    {
        size_t n = 0;
        for (const std::string& line : world.Log().Texts(level))
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

  public:
    // The prices, public for the tables of cases.
    FreeCost free;
    GoldCost gold100;
    GoldCost gold1500;
    ProgressCost progress;
    // Hides the base fixture's member of the same name. In this class ads is the price of the
    // video items, and the scripted SDK is reached through Ads().
    AdsCost ads;
    GiftCost gift;
    ChestCost chest;
    InstagrammCost follow;
    engine::Sprite* icon = nullptr;
    std::vector<std::unique_ptr<ColorData>> colors;
    std::vector<std::unique_ptr<HammerData>> hammers;
    ProgressItemsConfig progressItems;
    BonusData bonus;
    LevelsConfig levels;
    ShopColorManager* colorShop = nullptr;
    ShopHammerManager* hammerShop = nullptr;
    ModelController* model = nullptr;
    Globals* globals = nullptr;
    ButtonUnlockRandom* spin = nullptr;
};

TEST_F(ShopViewsTest, AListHasOneCellPerRegularItemAndHidesTheBonusCellOnANormalLevel)
{
    ShopColorView* list = MakeColorList(true);
    world.Step();
    ASSERT_EQ(list->listItem.size(), 4u) << "the bonus item gets no cell of the strip";
    // The list is asked for its template's parent so the children can be counted. Four children
    // for four items means the template does not stay behind as an extra fifth cell.
    const engine::SceneObject* cells = list->templ->GetTransform()->Parent()->GetSceneObject();
    ASSERT_EQ(cells->ChildCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        ASSERT_NE(list->listItem[i].Get(), nullptr);
        EXPECT_EQ(list->listItem[i]->GetSceneObject(), cells->Child(i)) << "clones come last, in item order";
        EXPECT_EQ(list->listItem[i]->currentData.Get(), colors[i].get());
        // Avatar() builds a colour's icon once and returns the same sprite afterwards, so
        // comparing pointers is enough here.
        EXPECT_EQ(list->listItem[i]->abstractItemViewDataReference->avatar->GetSprite(), colors[i]->Avatar());
        EXPECT_EQ(list->listItem[i]->abstractItemViewDataReference->currentView->ActiveSelf(), i == 0)
            << colors[i]->Id() << ": only the current item is marked";
    }
    EXPECT_FALSE(list->BonusItemView()->ActiveSelf());
    EXPECT_EQ(colorShop->CurrentData(), colors[0].get());
}

TEST_F(ShopViewsTest, OnABonusLevelTheBonusCellShowsTheLevelsItemAndMakesItCurrentOnce)
{
    // The flag must be set before the list is made, because the list decides about the bonus cell
    // when it first fills itself on the step below.
    GameData::isBonusLevel = true;
    ShopColorView* list = MakeColorList(true);
    world.Step();
    ASSERT_TRUE(list->BonusItemView()->ActiveSelf());
    EXPECT_EQ(list->BonusItem()->currentData.Get(), colors[4].get());
    EXPECT_EQ(colorShop->CurrentData(), colors[4].get());
    EXPECT_TRUE(list->BonusItem()->abstractItemViewDataReference->currentView->ActiveSelf());
    EXPECT_EQ(list->listItem.size(), 4u);

    // The player picks another colour: every redraw after that leaves the choice alone.
    colorShop->SetCurrentData(colors[0].get());
    list->UpdateView();
    EXPECT_EQ(colorShop->CurrentData(), colors[0].get());
    EXPECT_FALSE(list->BonusItem()->abstractItemViewDataReference->currentView->ActiveSelf());
    EXPECT_TRUE(list->listItem[0]->abstractItemViewDataReference->currentView->ActiveSelf());

    // A new list (a new scene) offers it once again.
    ShopColorView* again = MakeColorList(true);
    world.Step();
    EXPECT_EQ(again->BonusItem()->currentData.Get(), colors[4].get());
    EXPECT_EQ(colorShop->CurrentData(), colors[4].get());
}

struct LockRow
{
    const char* name;
    // A function instead of a pointer, because the prices are members of the fixture and no
    // fixture exists yet when the table is built.
    AbstractCost* (*cost)(ShopViewsTest&);
    double money;
    // Multiplied by the item's total before it is stored: 0.4 of 10 becomes 4.
    float progress; // stored progress share of Teal, the progress item
    bool unlocked;
    std::string visible; // the one lock view shown, "" for none
    std::string price;   // gold labels
    bool enough;
    std::string percent;
    float fill;
};

// The test framework makes a new fixture for each row, so a price swapped into Blue does not reach
// the next row.
class CellLockTest : public ShopViewsTest, public ::testing::WithParamInterface<LockRow>
{
};

// Each price kind's lock view, with its labels and groups, on a cell showing a locked item of that kind.
TEST_P(CellLockTest, ShowsThePriceKindsLock)
{
    const LockRow& row = GetParam();
    GameData::Money()->SetValue(row.money);
    // The cell shows Blue, which takes the row's price; Teal stays the only progress item.
    colors[1]->cost = row.cost(*this);
    // Unlocking the item directly does not select it. Red therefore stays current, and the check
    // below that the cell is not marked as current holds for the unlocked row too.
    if (row.unlocked)
        colors[1]->Unlock();
    progress.SetCurrent("Teal", row.progress * progress.total);
    ShopColorView* list = MakeColorList(false);
    world.Step();
    // A progress row looks at Teal itself (the third cell); the others at Blue (the second).
    const bool progressRow = row.visible == "progress";
    const AbstractItemViewDataReference& parts =
        *list->listItem[progressRow ? 2 : 1]->abstractItemViewDataReference;
    const std::vector<std::pair<std::string, const engine::Ref<engine::SceneObject>*>> locks = {
        {"video", &parts.adsLockView},
        {"gold", &parts.goldLockView},
        {"progress", &parts.progressLockView},
        {"gift", &parts.giftLockView},
        {"chest", &parts.chestLockView}};
    // Exactly the named lock may be active. An empty name matches none of the five, so for a
    // follow price or an unlocked item they must all be hidden.
    for (const auto& [lock, object] : locks)
        EXPECT_EQ((*object)->ActiveSelf(), lock == row.visible) << lock;
    EXPECT_FALSE(parts.currentView->ActiveSelf());
    if (row.visible == "gold")
    {
        for (const auto& text : parts.goldText)
            EXPECT_EQ(text->GetText(), row.price);
        EXPECT_EQ(parts.groupGoldEngough->ActiveSelf(), row.enough);
        EXPECT_EQ(parts.groupGoldNotEngough->ActiveSelf(), !row.enough);
    }
    if (row.visible == "progress")
    {
        EXPECT_EQ(parts.progressText->GetText(), row.percent);
        EXPECT_FLOAT_EQ(parts.progressFillAmount->FillAmount(), row.fill);
    }
}

const std::vector<LockRow>& LockRows()
{
    using T = ShopViewsTest;
    // GoldEnough has exactly the price of 100, which counts as enough, while GoldShort is one coin
    // below 1500 and also shows the shortened label. In ProgressTarget, 4 of 10 gives "40%" and a
    // fill of 1 - 0.4 = 0.6, so the fill covers the part still missing. Blue keeps its gold price
    // in that row, but the test looks at Teal's cell instead.
    static const std::vector<LockRow> rows = {
        {"Video", [](T& t) -> AbstractCost* { return &t.ads; }, 0, 0, false, "video", "", false, "", 0},
        {"GoldEnough", [](T& t) -> AbstractCost* { return &t.gold100; }, 100, 0, false, "gold", "100", true,
         "", 0},
        {"GoldShort", [](T& t) -> AbstractCost* { return &t.gold1500; }, 1499, 0, false, "gold", "1.5K",
         false, "", 0},
        {"Gift", [](T& t) -> AbstractCost* { return &t.gift; }, 0, 0, false, "gift", "", false, "", 0},
        {"Chest", [](T& t) -> AbstractCost* { return &t.chest; }, 0, 0, false, "chest", "", false, "", 0},
        {"Follow", [](T& t) -> AbstractCost* { return &t.follow; }, 0, 0, false, "", "", false, "", 0},
        {"UnlockedGold", [](T& t) -> AbstractCost* { return &t.gold100; }, 0, 0, true, "", "", false, "", 0},
        {"ProgressTarget", [](T& t) -> AbstractCost* { return &t.gold100; }, 0, 0.4f, false, "progress", "",
         false, "40%", 0.6f},
    };
    return rows;
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(PriceKinds, CellLockTest, ::testing::ValuesIn(LockRows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopViewsTest, AProgressItemThatIsNotTheTargetShowsAFullFill)
{
    // A second locked progress item before Teal becomes the target while its progress is below 1.
    colors[0]->cost = &progress;
    progressItems.m_shopItems.insert(progressItems.m_shopItems.begin(), colors[0].get());
    progress.SetCurrent("Teal", 3);
    ShopColorView* list = MakeColorList(false);
    world.Step();
    const AbstractItemViewDataReference& teal = *list->listItem[2]->abstractItemViewDataReference;
    EXPECT_TRUE(teal.progressLockView->ActiveSelf());
    EXPECT_EQ(teal.progressText->GetText(), "30%");
    EXPECT_FLOAT_EQ(teal.progressFillAmount->FillAmount(), 1.f);
    EXPECT_FLOAT_EQ(list->listItem[0]->abstractItemViewDataReference->progressFillAmount->FillAmount(), 1.f);
}

// Completed progress items keep their stored progress through any number of redraws: the cell looks
// the target up without the reset the progress screen's search performs.
TEST_F(ShopViewsTest, ARedrawNeverResetsCompletedProgress)
{
    progress.SetCurrent("Teal", 10);
    ShopColorView* list = MakeColorList(false);
    world.Step();
    for (int i = 0; i < 3; ++i)
        list->UpdateView();
    EXPECT_FLOAT_EQ(progress.GetCurrent("Teal"), 10.f);
    const AbstractItemViewDataReference& teal = *list->listItem[2]->abstractItemViewDataReference;
    EXPECT_EQ(teal.progressText->GetText(), "100%");
    // Teal has 10 of 10, so the missing share is 1 - 1 = 0. A fill of 1 here would mean the cell
    // no longer treats it as the target.
    EXPECT_FLOAT_EQ(teal.progressFillAmount->FillAmount(), 0.f) << "still the target, filled up";
    EXPECT_EQ(globals->PeekTargetProgressData(), colors[2].get());
    // The progress screen's search still starts the items over.
    EXPECT_EQ(globals->GetTargetProgressData(), colors[2].get());
    EXPECT_FLOAT_EQ(progress.GetCurrent("Teal"), 0.f);
}

struct TapRow
{
    const char* name;
    int cell;
    double money;
    bool videoReady;
    bool unlockedAfter;
    bool currentAfter;
    double moneyAfter;
    bool alert;
};

class CellTapTest : public ShopViewsTest, public ::testing::WithParamInterface<TapRow>
{
};

TEST_P(CellTapTest, ATapSelectsOrRunsThePrice)
{
    const TapRow& row = GetParam();
    GameData::Money()->SetValue(row.money);
    // The scripted SDK has a video ready by default, so only the failing row queues an answer, and
    // it must do so before the tap asks for the video.
    if (!row.videoReady)
        Ads().QueueAnswer(Answer::NotReady);
    ShopColorView* list = MakeColorList(false);
    // The second list is never tapped; it shows that a purchase made in one list also redraws the
    // others over the same shop.
    ShopColorView* other = MakeColorList(false);
    world.Step();
    ColorData* item = colors[static_cast<size_t>(row.cell)].get();
    list->listItem[static_cast<size_t>(row.cell)]->OnClick();
    // The scripted video answers after one second, so two seconds are enough for the reward and
    // the redraw that follows it.
    world.StepSeconds(2.f);
    EXPECT_EQ(item->Unlocked(), row.unlockedAfter);
    EXPECT_EQ(colorShop->CurrentData() == item, row.currentAfter);
    EXPECT_DOUBLE_EQ(GameData::Money()->Value(), row.moneyAfter);
    for (ShopColorView* view : {list, other})
        for (size_t i = 0; i < view->listItem.size(); ++i)
        {
            const AbstractItemViewDataReference& parts = *view->listItem[i]->abstractItemViewDataReference;
            EXPECT_EQ(parts.currentView->ActiveSelf(), colorShop->CurrentData() == colors[i].get()) << i;
            // Worked out from the items rather than from the row, so it covers the untouched cells
            // too: Blue must keep its gold lock when another cell is tapped and lose it once it is
            // bought.
            const bool lockedByGold = !colors[i]->Unlocked() && dynamic_cast<GoldCost*>(colors[i]->Cost());
            EXPECT_EQ(parts.goldLockView->ActiveSelf(), lockedByGold) << i;
        }
    const auto calls = statics.bridge->CallTexts();
    // The alert is a platform dialog, visible here just as a call recorded by the bridge. It is
    // expected only when the video is not ready; too little gold or a locked progress item raises
    // none.
    const bool alerted = std::any_of(
        calls.begin(), calls.end(), [](const std::string& c) { return c.find("showAlertDialog") != c.npos; });
    EXPECT_EQ(alerted, row.alert);
}

INSTANTIATE_TEST_SUITE_P(Taps, CellTapTest,
                         ::testing::Values(TapRow{"Unlocked", 0, 0, true, true, true, 0, false},
                                           TapRow{"GoldWithEnoughMoney", 1, 150, true, true, true, 50, false},
                                           TapRow{"GoldWithoutEnoughMoney", 1, 99, true, false, false, 99,
                                                  false},
                                           TapRow{"ProgressLocked", 2, 0, true, false, false, 0, false},
                                           TapRow{"VideoReady", 3, 0, true, true, true, 0, false},
                                           TapRow{"VideoNotReady", 3, 0, false, false, false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopViewsTest, AGridClonesItsFirstCellOrHidesTheExtraOnes)
{
    hammers[1]->Unlock();
    // The shop has five hammers. One cell is cloned until there are five, while a grid of eight
    // keeps its eight cells in the list and hides the last three, which get no item to check.
    for (int cells : {1, 8})
    {
        ContentHammerView* grid = MakeHammerGrid(cells);
        ASSERT_EQ(grid->listCellView.size(), std::max<size_t>(5, static_cast<size_t>(cells))) << cells;
        for (size_t i = 0; i < grid->listCellView.size(); ++i)
        {
            const ContentCellView& cell = *grid->listCellView[i];
            EXPECT_EQ(cell.GetSceneObject()->ActiveSelf(), i < 5) << cells << " cells, cell " << i;
            if (i >= 5)
                continue;
            EXPECT_EQ(cell.data.Get(), hammers[i].get());
            EXPECT_EQ(cell.Unlocked, i < 2);
            EXPECT_EQ(cell.lockedView->ActiveSelf(), i >= 2);
            EXPECT_EQ(cell.unlockedView->ActiveSelf(), i < 2);
            EXPECT_EQ(cell.activeView->ActiveSelf(), i == 0);
            EXPECT_EQ(cell.avatarView->GetSprite(), icon);
        }
        EXPECT_EQ(spin->baseContentView.Get(), grid) << "the grid hands itself to its button";
        // A locked cell does nothing; an unlocked one becomes the choice and the grid redraws.
        grid->listCellView[3]->OnClick();
        EXPECT_EQ(hammerShop->CurrentData(), hammers[0].get());
        grid->listCellView[1]->OnClick();
        EXPECT_EQ(hammerShop->CurrentData(), hammers[1].get());
        EXPECT_TRUE(grid->listCellView[1]->activeView->ActiveSelf());
        EXPECT_FALSE(grid->listCellView[0]->activeView->ActiveSelf());
        // The next pass expects Wooden to be the marked cell again, and the save and the shop
        // carry over from one pass to the other.
        hammerShop->SetCurrentData(hammers[0].get());
    }
}

TEST_F(ShopViewsTest, TheRouletteHighlightsTenTimesSlowingDownThenUnlocksOneItemForNothing)
{
    // The waits follow 0.1 + 0.0004 * i^3, for instance 0.1 + 0.0004 * 729 = 0.3916 for the last
    // one. Together they take 1 + 0.0004 * 2025 = 1.81 seconds, and the frame counts below rest on
    // this sum.
    const std::vector<float> waits = {0.1f,  0.1004f, 0.1032f, 0.1108f, 0.1256f,
                                      0.15f, 0.1864f, 0.2372f, 0.3048f, 0.3916f};
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(shopview::RouletteWait(i), waits[static_cast<size_t>(i)], 1e-5f) << i;

    GameData::Money()->SetValue(5000);
    ContentHammerView* grid = MakeHammerGrid(1);
    world.Step();
    spin->OnClick();
    world.Step();
    EXPECT_TRUE(grid->unlocking);
    spin->OnClick(); // ignored while it runs
    int highlightChanges = 0;
    const ContentCellView* lastLit = nullptr;
    // Together with the step after the click this makes 51 frames, or 1.7 seconds, which is still
    // short of the 1.81 the ten waits need. The loop thus watches the highlights and ends before
    // the win.
    for (int frame = 0; frame < 50; ++frame) // 1.67 s at 30 frames per second
    {
        world.Step();
        const ContentCellView* lit = nullptr;
        int litCount = 0;
        for (const auto& cell : grid->listCellView)
            if (cell->IsCurrent)
            {
                lit = cell.Get();
                ++litCount;
            }
        EXPECT_EQ(litCount, 1) << "one highlight at a time, frame " << frame;
        EXPECT_TRUE(lit && !lit->Unlocked) << "only locked cells light up";
        // Counts moves from one cell to another, so two highlights in a row on the same cell would
        // count once. That is why the check below sets an upper limit and not an exact number.
        highlightChanges += lit != lastLit ? 1 : 0;
        lastLit = lit;
    }
    EXPECT_EQ(UnlockedHammers(), std::vector<std::string>{"Wooden"}) << "nothing is won before the last wait";
    EXPECT_LE(highlightChanges, 10);
    // Each wait ends on a frame, so the ten take up to a frame longer each.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(grid->unlocking);
    // An ASSERT, because the next line reads the second id and would go past the end if nothing
    // had been won.
    ASSERT_EQ(UnlockedHammers().size(), 2u) << "one roulette, one item";
    const std::string won = UnlockedHammers()[1];
    EXPECT_EQ(hammerShop->CurrentData()->Id(), won);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Just Unlocked" + won), 1u);
    EXPECT_DOUBLE_EQ(GameData::Money()->Value(), 5000) << "the roulette charges nothing";
    EXPECT_EQ(CountEvents("shop_buy_skin, type=None"), 1u);
    for (const auto& cell : grid->listCellView)
        EXPECT_EQ(cell->activeView->ActiveSelf(), cell->data->Id() == won) << "rebuilt around the winner";
}

TEST_F(ShopViewsTest, TheRouletteWithOneCandidateWinsAtOnceAndWithNoneDoesNothing)
{
    // Leaves Crystal as the one locked hammer, so the win arrives within a single step instead of
    // after the ten waits.
    for (size_t i = 1; i < 4; ++i)
        hammers[i]->Unlock();
    ContentHammerView* grid = MakeHammerGrid(1);
    world.Step();
    spin->OnClick();
    world.Step();
    EXPECT_TRUE(hammers[4]->Unlocked()) << "no highlights with one candidate";
    EXPECT_EQ(hammerShop->CurrentData(), hammers[4].get());
    EXPECT_FALSE(grid->unlocking);
    EXPECT_EQ(CountEvents("shop_buy_skin"), 1u);

    spin->OnClick();
    // Longer than the 1.81 seconds of a full roulette, so a late win or a second event would have
    // shown up by now.
    world.StepSeconds(2.f);
    EXPECT_EQ(CountEvents("shop_buy_skin"), 1u) << "nothing left to win";
    EXPECT_EQ(hammerShop->CurrentData(), hammers[4].get());
    EXPECT_FALSE(grid->unlocking) << "the button keeps working";
}

// A hidden locked cell (a hidden grid part) is no candidate.
TEST_F(ShopViewsTest, TheRouletteSkipsCellsThatAreNotShown)
{
    // Sledge and Crystal remain locked. Hiding Crystal's cell leaves one candidate, so Sledge must
    // win at once, as in the test with a single locked item.
    for (size_t i = 1; i < 3; ++i)
        hammers[i]->Unlock();
    ContentHammerView* grid = MakeHammerGrid(1);
    world.Step();
    grid->listCellView[4]->GetSceneObject()->SetActive(false);
    spin->OnClick();
    world.Step();
    EXPECT_TRUE(hammers[3]->Unlocked());
    EXPECT_FALSE(hammers[4]->Unlocked());
}

TEST_F(ShopViewsTest, TheHammerModelsFollowTheShop)
{
    engine::SceneObject::BeginConstruction();
    engine::SceneObject* models = engine::SceneObject::Create("Models");
    models->SetActive(false);
    // The store view sits on the parent and the skins are its children, one per hammer and named
    // by its id, so the helper below can report by name which model is shown.
    models->AddComponent<HammerSkinStoreView>();
    for (const auto& hammer : hammers)
    {
        engine::SceneObject* skin = engine::SceneObject::Create(hammer->Id(), models->GetTransform());
        skin->AddComponent<HammerSkinView>()->data = hammer.get();
    }
    engine::SceneObject::EndConstruction();
    auto shown = [&]
    {
        std::vector<std::string> names;
        // Looks at each child's own flag, so the answer is still meaningful while the parent is
        // inactive, which the check after hiding relies on.
        for (size_t i = 0; i < models->ChildCount(); ++i)
            if (models->Child(i)->ActiveSelf())
                names.push_back(models->Child(i)->Name());
        return names;
    };
    hammerShop->SetCurrentData(hammers[2].get());
    models->SetActive(true);
    EXPECT_EQ(shown(), std::vector<std::string>{"Golden"}) << "enabled: the current one";
    hammerShop->SetCurrentData(hammers[3].get());
    EXPECT_EQ(shown(), std::vector<std::string>{"Sledge"}) << "the shop's event";
    models->SetActive(false);
    hammerShop->SetCurrentData(hammers[0].get());
    EXPECT_EQ(shown(), std::vector<std::string>{"Sledge"}) << "no longer listening while hidden";
    // The change to Wooden was missed while the models were hidden. Enabling them reads the
    // current item again, so the view catches up without an event.
    models->SetActive(true);
    EXPECT_EQ(shown(), std::vector<std::string>{"Wooden"});
}

TEST_F(ShopViewsTest, ThePaperListShowsUntilPlayStarts)
{
    auto textures = std::make_unique<TextureData>();
    textures->SetName("Plain");
    textures->cost = &free;
    textures->avatar = icon;
    engine::SceneObject::BeginConstruction();
    auto* shop = engine::SceneObject::Create("PaperShop")->AddComponent<ShopTextureManager>();
    shop->allData.emplace_back(textures.get());
    globals->shopTextureManager = shop;
    engine::SceneObject* object = engine::SceneObject::Create("PaperList");
    engine::SceneObject* view = engine::SceneObject::Create("View", object->GetTransform());
    engine::SceneObject* cell = engine::SceneObject::Create("Cell", view->GetTransform());
    auto* parts = cell->AddComponent<AbstractItemViewDataReference>();
    cell->AddComponent<TextureItemView>()->abstractItemViewDataReference = parts;
    auto* list = object->AddComponent<ShopTextureView>();
    list->templ = cell;
    // The part that is hidden is a child and not the list's own object. The list thus stays
    // enabled, and keeps listening, after play has hidden its view.
    list->view = view;
    engine::SceneObject::EndConstruction();
    world.Step();
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_EQ(list->listItem.size(), 1u);
    // The flag is set before the event is raised, because the list reads it while handling the
    // event; with the order reversed it would still find that play had not started.
    model->SetStartedPlay(true);
    model->onProgressChanged.Invoke();
    EXPECT_FALSE(view->ActiveSelf());
    object->SetActive(false);
    model->SetStartedPlay(false);
    model->onProgressChanged.Invoke();
    EXPECT_FALSE(view->ActiveSelf()) << "no longer listening while disabled";
    // The event raised while the list was disabled did not reach it, so this return to the screen
    // comes from the check the list makes on enabling.
    object->SetActive(true);
    EXPECT_TRUE(view->ActiveSelf()) << "shown again when enabled before play";
    // The paper item is local to this test and is destroyed before the fixture. The list and the
    // shop that point to it are therefore removed here, and the locator drops the shop before its
    // object goes.
    globals->shopTextureManager = nullptr;
    engine::Object::Destroy(object);
    engine::Object::Destroy(shop->GetSceneObject());
    world.Step();
}

TEST_F(ShopViewsTest, TheStarCellShowsCountAndShareAndHides)
{
    engine::SceneObject* object = engine::SceneObject::Create("StarCell");
    // Starting out inactive proves that Show() switches the cell on by itself. The bar gets the
    // share as a fraction, 3 / 4 = 0.75, while the label gets the two counts.
    object->SetActive(false);
    auto* cell = object->AddComponent<ShopCollectStarCellView>();
    cell->textView =
        engine::SceneObject::Create("Text", object->GetTransform())->AddComponent<engine::Text>();
    cell->uIProgressBar =
        engine::SceneObject::Create("Bar", object->GetTransform())->AddComponent<UIProgressBar>();
    cell->Show(3, 4);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(cell->textView->GetText(), "3/4");
    EXPECT_FLOAT_EQ(cell->uIProgressBar->currentPercent, 0.75f);
    cell->Hide();
    EXPECT_FALSE(object->ActiveSelf());
}

} // namespace
