/*
 * Exercises quest generation, storage, progress, completion and text with the manager, the storage
 * and the preferences working together. The fixture builds settings and blueprints in memory,
 * hands them to the quest code, and turns the manager's callbacks into short strings in one list,
 * so a test can compare the exact order of events. The manager, the active list, the preferences
 * and the content root are shared across tests, which is why both SetUp and TearDown reset state.
 * Blueprints have to be added before Init or FillActiveQuests, since those choose from them.
 */
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/World.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/modules/quest/QuestBlueprint.h"
#include "toolkit/modules/quest/QuestManager.h"
#include "toolkit/modules/quest/QuestResources.h"
#include "toolkit/modules/quest/QuestStorage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace TamselExtra::Quest;
using TE = QuestTracking::TrackEvent;
using TT = QuestTracking::TrackType;

namespace
{
// Members are built in order and destroyed in reverse, so the world exists before the content root
// is read and outlives the other members.
struct QuestTest : ::testing::Test
{
    engine::testing::World world;
    // A plain pointer without ownership: Keep records the object in assets, and TearDown destroys
    // it from there.
    QuestResources* settings = nullptr;
    std::vector<Object*> assets;
    // One entry per callback in order of arrival, for example "new levels", "progress levels 2" or
    // "done levels".
    std::vector<std::string> calls;
    // Read while the fixture is constructed, before a test can move the root, so TearDown can put
    // the same value back.
    std::string contentRoot = Content::Root();

    void SetUp() override
    {
        // Runs before each test, so the registration has to bear being repeated within one
        // process.
        TamselExtra::RegisterToolkitTypes();
        Preferences::ResetForTests();
        QuestManager::ResetForTests();
        settings = Keep(new QuestResources());
        QuestResources::Use(settings);
        // The flag separates a freshly generated quest ("new") from one that was loaded from
        // storage ("start").
        QuestManager::onQuestStart = [this](QuestPtr q, bool created)
        { calls.push_back(std::string(created ? "new " : "start ") + q->blueprintID); };
        QuestManager::onQuestAcquireChanged = [this](QuestPtr q) {
            // The cast drops any fraction, so progress of 4.5 would be logged as 4.
            calls.push_back("progress " + q->blueprintID + " " +
                            std::to_string(static_cast<int>(q->acquired)));
        };
        QuestManager::onQuestCompleted = [this](QuestPtr q) { calls.push_back("done " + q->blueprintID); };
    }
    // The manager is reset while the blueprints are still alive, and the assets go last because
    // quests and settings refer to them.
    void TearDown() override
    {
        Content::SetRoot(contentRoot);
        Resources::UnloadAll();
        QuestManager::ResetForTests();
        Preferences::ResetForTests();
        for (Object* a : assets)
            if (engine::IsAlive(a))
                Object::DestroyImmediate(a);
    }
    // Returns the pointer it was given, so an object can be created, recorded for cleanup and used
    // in one expression.
    template <typename T> T* Keep(T* a)
    {
        assets.push_back(a);
        return a;
    }
    // Lists the blueprint in the settings at once, so it is on offer to the next generation. Each
    // params pair is {requirement, reward}, and its position in the vector is what a quest keeps
    // as paramIndex.
    QuestBlueprint* Blueprint(const char* id, std::vector<QuestParams> params,
                              std::vector<QuestEventConfig> events, const char* title = "")
    {
        auto* b = Keep(new QuestBlueprint());
        b->id = id;
        b->title = title;
        b->paramList = std::move(params);
        b->events = std::move(events);
        settings->blueprints.emplace_back(b);
        return b;
    }
    // This is the live list, not a copy: clearing or assigning through it changes what the manager
    // works on.
    static std::vector<QuestPtr>& Active() { return QuestStorage::activeQuests(); }
    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c.starts_with(prefix) ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(QuestTest, InitWithNothingStoredFillsTheListAndWritesTheKeys)
{
    // Two parameter sets here and one in the next blueprint give exactly three distinct quests,
    // just enough for the three default slots.
    Blueprint("levels", {{3, 10}, {5, 20}}, {{TE::LevelComplete, TT::Increment}});
    Blueprint("peel", {{100, 5}}, {{TE::PeelCM, TT::Increment}});
    QuestManager::Init();
    ASSERT_EQ(Active().size(), 3u);
    EXPECT_EQ(Count("new "), 3) << "every quest starts as just created";
    EXPECT_EQ(Preferences::GetInt("_krvaquest_active_count"), 3);
    for (int i = 0; i < 3; ++i)
    {
        const std::string stored = Preferences::GetString("_krvaquest_active_" + std::to_string(i));
        // The stored text has to equal a fresh serialization of the quest in the same slot, which
        // ties the key's index to the list order.
        EXPECT_EQ(stored, QuestStorage::SerializeQuest(*Active()[static_cast<size_t>(i)]));
        EXPECT_TRUE(stored.starts_with("bid:")) << stored;
        EXPECT_NE(stored.find(";pid:"), std::string::npos);
        EXPECT_TRUE(stored.ends_with(";acq:0")) << stored;
    }
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("_krvaquest_coming_count", -1), 0);
    // Same blueprint allowed, same quest not: three distinct (blueprint, parameter) pairs.
    std::set<std::pair<std::string, int>> distinct;
    for (const QuestPtr& q : Active())
        distinct.insert({q->blueprintID, q->paramIndex});
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_TRUE(world.Log().Contains("Init manager"));
}

TEST_F(QuestTest, StoredEntriesLoadInOrderAndBadOnesAreSkipped)
{
    Blueprint("daily", {{1, 1}, {2, 2}, {10, 3}}, {{TE::LevelComplete, TT::Increment}});
    // A count of 5 covers indices 0 to 4. Index 4 is left unset on purpose, so a gap inside the
    // range is covered too.
    Preferences::SetInt("_krvaquest_active_count", 5);
    // Entry 0 is complete: pid 2 picks {10, 3}, hence the requirement of 10. Entry 1 has no
    // blueprint id and entry 2 names an unknown one, so both are dropped. Entry 3 has its fields
    // in another order and unreadable numbers, yet it survives with index 0 and progress 0.
    Preferences::SetString("_krvaquest_active_0", "bid:daily;pid:2;acq:4.5");
    Preferences::SetString("_krvaquest_active_1", "bid:;pid:1");
    Preferences::SetString("_krvaquest_active_2", "bid:gone;pid:0;acq:1");
    Preferences::SetString("_krvaquest_active_3", "pid:x;bid:daily;acq:nope;junk");
    Preferences::SetString("_krvaquest_active_5", "bid:daily;pid:1"); // beyond the count: never read
    // Two slots match the two entries that survive, so Init has nothing to generate and the list
    // shows only what was loaded.
    settings->activeQuestCount = 2;
    QuestManager::Init();
    ASSERT_EQ(Active().size(), 2u) << "a stored list of two is already full";
    EXPECT_EQ(Active()[0]->paramIndex, 2);
    EXPECT_FLOAT_EQ(Active()[0]->acquired, 4.5f);
    EXPECT_FLOAT_EQ(Active()[0]->Requirement(), 10.f);
    EXPECT_EQ(Active()[1]->paramIndex, 0) << "unreadable numbers read as 0";
    EXPECT_FLOAT_EQ(Active()[1]->acquired, 0.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start daily", "start daily"}));
    EXPECT_TRUE(world.Log().Contains("Can't find blueprint with id gone"));

    // The progress text reads back to the same float.
    Active()[0]->acquired = 0.1f + 0.2f;
    QuestStorage::Save();
    QuestStorage::Load();
    // An exact comparison, not a tolerant one: the text form has to carry enough digits to restore
    // the same float.
    EXPECT_EQ(Active()[0]->acquired, 0.1f + 0.2f);
}

TEST_F(QuestTest, EachTrackTypeMovesTheProgress)
{
    struct Row
    {
        TT type;
        float start, value, expected;
    };
    // Increment adds (2 and 3 give 5), Override replaces and Reset ignores the value.
    // OverrideBigger keeps the larger number, so 2 becomes 5 but 6 stays 6; OverrideSmaller does
    // the reverse.
    for (const Row& r : {Row{TT::Increment, 2, 3, 5}, Row{TT::Override, 2, 7, 7}, Row{TT::Reset, 2, 9, 0},
                         Row{TT::OverrideBigger, 2, 5, 5}, Row{TT::OverrideBigger, 6, 5, 6},
                         Row{TT::OverrideSmaller, 6, 5, 5}, Row{TT::OverrideSmaller, 2, 5, 2}})
    {
        Active().clear();
        settings->blueprints.clear();
        // The requirement of 100 is far above the values used, so no row completes its quest and
        // disturbs the list.
        QuestBlueprint* b = Blueprint("b", {{100, 1}}, {{TE::PeelCM, r.type}});
        Active().push_back(b->Create(0));
        Active()[0]->acquired = r.start;
        calls.clear();
        QuestManager::Track(TE::PeelCM, r.value);
        EXPECT_FLOAT_EQ(Active()[0]->acquired, r.expected) << static_cast<int>(r.type) << " from " << r.start;
        EXPECT_EQ(Count("progress"), r.start == r.expected ? 0 : 1) << "only a change is reported";
    }
    // An unknown type leaves the progress and says so.
    settings->blueprints.clear();
    // The number 42 matches no enumerator. With a requirement of 1, a value of 3 taken as an
    // increment would show up at once in the progress.
    QuestBlueprint* odd = Blueprint("odd", {{1, 1}}, {{TE::PeelCM, static_cast<TT>(42)}});
    Active().assign({odd->Create(0)});
    QuestManager::Track(TE::PeelCM, 3);
    EXPECT_FLOAT_EQ(Active()[0]->acquired, 0.f);
    EXPECT_TRUE(world.Log().Contains("Unknown track type in event config"));
}

TEST_F(QuestTest, AutoClaimCompletesOnTheThirdEventAndRefills)
{
    settings->autoClaimQuests = true;
    settings->activeQuestCount = 1;
    QuestBlueprint* levels = Blueprint("levels", {{3, 10}}, {{TE::LevelComplete, TT::Increment}});
    QuestManager::Init();
    ASSERT_EQ(Active().size(), 1u);
    const QuestPtr first = Active()[0];
    calls.clear();
    // Wipes what Init saved, so finding the count key afterwards would prove that Track had
    // written it.
    Preferences::DeleteAll();
    QuestManager::Track(TE::PeelCM); // nothing follows it
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Preferences::HasKey("_krvaquest_active_count")) << "no change, no save";
    for (int i = 0; i < 3; ++i)
        QuestManager::Track(TE::LevelComplete);
    // The order matters: the last progress is reported before completion, and completion before
    // the replacement quest appears.
    EXPECT_EQ(calls, (std::vector<std::string>{"progress levels 1", "progress levels 2", "progress levels 3",
                                               "done levels", "new levels"}));
    ASSERT_EQ(Active().size(), 1u);
    // The only pair on offer is the one just finished, so the refill yields an equal quest but a
    // different object with its progress back at 0.
    EXPECT_NE(Active()[0], first);
    EXPECT_FLOAT_EQ(Active()[0]->acquired, 0.f);
    EXPECT_EQ(Preferences::GetString("_krvaquest_active_0"), "bid:levels;pid:0;acq:0");
    EXPECT_EQ(Active()[0]->connectedBlueprint.Get(), levels);

    // Completing by hand: only an active quest.
    calls.clear();
    QuestManager::CompleteQuest(first);
    EXPECT_TRUE(calls.empty());
}

TEST_F(QuestTest, SameBlueprintAndSameQuestRulesAndBoundedGeneration)
{
    Blueprint("a", {{1, 1}, {2, 2}, {3, 3}}, {{TE::LevelPerfect, TT::Increment}});
    Blueprint("b", {{1, 1}}, {{TE::LevelPerfect, TT::Increment}});
    settings->allowSameBlueprint = false;
    settings->activeQuestCount = 2;
    // Repeated because a single run could satisfy the rule by chance. Without an argument the fill
    // aims for activeQuestCount, here 2.
    for (int run = 0; run < 20; ++run)
    {
        Active().clear();
        QuestManager::FillActiveQuests();
        ASSERT_EQ(Active().size(), 2u);
        EXPECT_NE(Active()[0]->blueprintID, Active()[1]->blueprintID);
    }
    // Two blueprints cannot fill three slots without sharing: the list stays at two.
    Active().clear();
    QuestManager::FillActiveQuests(3);
    EXPECT_EQ(Active().size(), 2u);
    EXPECT_TRUE(world.Log().Contains("Can't generate enough quests: 2 of 3 active"));

    // Same blueprint allowed, same quest not: four distinct quests at most.
    settings->allowSameBlueprint = true;
    Active().clear();
    QuestManager::FillActiveQuests(6);
    ASSERT_EQ(Active().size(), 4u);
    std::set<std::pair<std::string, int>> distinct;
    for (const QuestPtr& q : Active())
        distinct.insert({q->blueprintID, q->paramIndex});
    EXPECT_EQ(distinct.size(), 4u);

    // Both allowed: anything goes.
    settings->allowSameQuest = true;
    // The argument is the wanted total, not an addition: the four quests already present are
    // topped up to eight.
    QuestManager::FillActiveQuests(8);
    EXPECT_EQ(Active().size(), 8u);
}

TEST_F(QuestTest, NoBlueprintsOrNoResourcesLeaveTheListEmptyWithoutHanging)
{
    QuestManager::Init();
    EXPECT_TRUE(Active().empty());
    EXPECT_TRUE(world.Log().Contains("Can't generate enough quests: 0 of 3 active"));

    // A missing asset behaves as the defaults, said once.
    QuestResources::ClearCache();
    // Both the cached settings and the loaded resources must go, or the lookup could still find
    // something under the old root.
    Content::SetRoot("/nonexistent-quest-content");
    Resources::UnloadAll();
    EXPECT_EQ(QuestResources::Instance(), nullptr);
    EXPECT_EQ(QuestResources::Settings().activeQuestCount, 3);
    QuestManager::Init();
    QuestManager::Track(TE::LevelComplete);
    EXPECT_TRUE(Active().empty());
    // Instance, Settings, Init and Track all ran without the asset, and together they may produce
    // only one message.
    int said = 0;
    for (const std::string& line : world.Log().Texts())
        said += line.find("No QuestResources") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);

    // A creation hook wins over the blueprints.
    QuestManager::ResetForTests();
    QuestResources::Use(settings);
    QuestBlueprint* own = Blueprint("own", {{1, 1}}, {});
    QuestManager::questCreation = [own] { return own->Create(0); };
    // The hook returns the same blueprint and parameter index each time, so the second slot needs
    // duplicates to be allowed.
    settings->allowSameQuest = true;
    QuestManager::FillActiveQuests(2);
    EXPECT_EQ(Active().size(), 2u);
}

TEST_F(QuestTest, InterpolateStringFillsRequirementAndReward)
{
    QuestBlueprint* b = Blueprint("peel", {{5, 12.5f}}, {}, "Peel {<req>} cm for {<rew>} coins");
    b->description = "Plain text";
    const QuestPtr q = b->Create(3); // clamped to the only set
    EXPECT_EQ(q->Title(), "Peel 5 cm for 12.5 coins");
    EXPECT_EQ(q->Description(), "Plain text");
    // The token becomes an index before formatting. "{{<req>}}" turns into "{{0}}", which prints
    // as a literal "{0}", while "{<req>,4}" prints 5 right-aligned in four columns.
    EXPECT_EQ(b->InterpolateString("{{<req>}} and {<req>,4}", *q), "{0} and    5");
    EXPECT_EQ(b->InterpolateString("Broken {<req>", *q), "Broken {<req>") << "a stray brace: written raw";
    EXPECT_TRUE(world.Log().Contains("Malformed text in blueprint peel"));
    // A quest without a blueprint answers with empty text and zero numbers.
    Quest loose;
    EXPECT_EQ(loose.Title(), "");
    EXPECT_FLOAT_EQ(loose.Reward(), 0.f);
    QuestBlueprint* empty = Blueprint("empty", {}, {});
    EXPECT_FLOAT_EQ(empty->GetQuestParams(*q).requirement, 0.f);
}

TEST_F(QuestTest, TheShippedResourcesOfferDistinctQuestsWithTitles)
{
    // Forgets the in-memory settings from SetUp, so that Instance has to load the asset from the
    // content directory.
    QuestResources::ClearCache();
    Content::SetRoot(CRAFTBALL_CONTENT_DIR);
    Resources::UnloadAll();
    QuestResources* shipped = QuestResources::Instance();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->blueprints.size(), 3u);
    QuestManager::Init();
    ASSERT_EQ(Active().size(), 3u);
    for (const QuestPtr& q : Active())
    {
        // A leftover angle bracket would mean an unreplaced token, and a leftover brace in the
        // description a text that failed to format.
        EXPECT_EQ(q->Title().find('<'), std::string::npos) << q->Title();
        EXPECT_EQ(q->Description().find('{'), std::string::npos) << q->Description();
        EXPECT_GT(q->Requirement(), 0.f);
    }
    Resources::UnloadAll();
}
