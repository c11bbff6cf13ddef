/*
 * Runs a Pooler in a small scene, with instances built from JSON templates that the fixture writes
 * to a temporary folder. Each template has a store with three lists: a taken instance goes to the
 * working list, Active moves it to the active one and Inactive to the inactive one, which later
 * takes draw from before anything new is made. The moves travel through callbacks held by the
 * instance itself, so the tests check the lists, the object's own switch and a shared call trace
 * side by side.
 */
#include "core/pool/Pooler.h"

#include "core/locator/SceneServicesTestSupport.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Outlives each test, so the fixture constructor has to clear it. An entry is the component's name
// and the call, such as coin1.Active.
std::vector<std::string> g_trace;

/// A pooled object that records being switched on and off, as a coin or a notice would.
class TracedPooled : public ObjPooler
{
  public:
    void Active() override
    {
        // Recorded before the base call, so the trace keeps the order in which calls arrive even
        // if the base sets off others.
        g_trace.push_back(Name() + ".Active");
        ObjPooler::Active();
    }
    void Inactive() override
    {
        g_trace.push_back(Name() + ".Inactive");
        ObjPooler::Inactive();
    }
};

class PoolerTest : public scenetest::SceneServicesTest
{
  protected:
    PoolerTest()
    {
        // This string is the only link between the class and the component entry in Coin.json, so
        // the two must stay equal, and the type must be registered before the template is used.
        engine::TypeRegistry::Register<TracedPooled, ObjPooler>("TracedPooled");
        // The process id keeps test processes that run in parallel out of each other's folders.
        m_root = std::filesystem::temp_directory_path() / ("craftball-pool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root / "Templates");
        // The temporary stream closes at the end of the statement, so the whole file is on disk
        // before a template is read.
        std::ofstream(m_root / "Templates" / "Coin.json")
            << R"({ "objects": [ { "name": "Coin", "components": [ { "type": "TracedPooled" } ] } ] })";
        std::ofstream(m_root / "Templates" / "Plain.json") << R"({ "objects": [ { "name": "Plain" } ] })";
        engine::Content::SetRoot(m_root.string());
        world.MakeScene("MainScene");
        pool = engine::SceneObject::Create("Pool")->AddComponent<Pooler>();
        g_trace.clear();
    }
    ~PoolerTest() override
    {
        // With an error_code a failed removal is ignored. The throwing overload could let an
        // exception out of the destructor and end the process.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    /// Names each new instance so the trace tells them apart.
    TracedPooled* Take()
    {
        TracedPooled* obj = pool->GetObj<TracedPooled>(coin);
        // A reused instance already has its name, so the counter moves only for new ones: after
        // coin1 and coin2, taking coin1 again leaves the next new instance to be coin3.
        if (obj && obj->Name().empty())
            obj->SetName("coin" + std::to_string(++m_made));
        return obj;
    }
    Pooler::PoolerStore& Store() { return pool->GetPooler(coin); }
    // Keeps the list order, so comparisons against an expected vector check the order as well as
    // the members.
    static std::vector<ObjPooler*> Members(const Pooler::PoolerStore::List& list)
    {
        std::vector<ObjPooler*> out;
        for (const auto& ref : list)
            out.push_back(ref.Get());
        return out;
    }

    engine::TemplateRef coin{"Templates/Coin"};
    Pooler* pool = nullptr;

  private:
    std::filesystem::path m_root;
    int m_made = 0;
};

TEST_F(PoolerTest, FirstAskCreatesTheStoreAndAWorkingInstance)
{
    EXPECT_TRUE(pool->dict.empty());
    TracedPooled* obj = Take();
    ASSERT_NE(obj, nullptr);
    // The scene object keeps the name from the template; Take names only the component.
    EXPECT_EQ(obj->GetSceneObject()->Name(), "Coin");
    EXPECT_EQ(obj->GetTransform()->Parent(), pool->GetTransform());
    ASSERT_EQ(pool->dict.size(), 1u);
    EXPECT_EQ(Members(Store().listWorking), (std::vector<ObjPooler*>{obj}));
    EXPECT_TRUE(Store().listInactive.empty());
    EXPECT_TRUE(Store().listActive.empty());
}

TEST_F(PoolerTest, SwitchedOffObjectIsReusedAndComesBackOff)
{
    engine::SceneObject* other = engine::SceneObject::Create("Canvas");
    // A parent other than the pool's own, so the check after the reuse can tell whether the object
    // was moved.
    TracedPooled* obj = pool->GetObj<TracedPooled>(coin, other->GetTransform());
    obj->SetName("coin1");
    obj->Active();
    EXPECT_EQ(Members(Store().listActive), (std::vector<ObjPooler*>{obj}));
    EXPECT_TRUE(obj->GetSceneObject()->ActiveSelf());
    obj->Inactive();
    EXPECT_EQ(Members(Store().listInactive), (std::vector<ObjPooler*>{obj}));
    EXPECT_FALSE(obj->GetSceneObject()->ActiveSelf());

    TracedPooled* again = Take();
    EXPECT_EQ(again, obj);
    EXPECT_FALSE(again->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(again->GetTransform()->Parent(), other->GetTransform()) << "keeps its old parent";
    EXPECT_EQ(Members(Store().listWorking), (std::vector<ObjPooler*>{obj}));
    EXPECT_TRUE(Store().listInactive.empty());
    // Two entries only: handing the object out again calls neither Active nor Inactive.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"coin1.Active", "coin1.Inactive"}));
}

TEST_F(PoolerTest, CallbacksReportToThePoolAfterTheSwitch)
{
    TracedPooled* obj = Take();
    std::vector<std::string> seen;
    // Copied before SetEvent installs the test's callbacks, which forward to these. The move to
    // the inactive list checked at the end relies on that forwarding.
    auto poolActive = obj->onAcitve;
    auto poolInactive = obj->onInactive;
    ASSERT_TRUE(poolActive && poolInactive);
    obj->SetEvent(
        [&, poolActive](ObjPooler* o)
        {
            seen.push_back(std::string("shown ") + (o->GetSceneObject()->ActiveSelf() ? "on" : "off"));
            poolActive(o);
        },
        [&, poolInactive](ObjPooler* o)
        {
            seen.push_back(std::string("hidden ") + (o->GetSceneObject()->ActiveSelf() ? "on" : "off"));
            poolInactive(o);
        });
    obj->Active();
    obj->Inactive();
    EXPECT_EQ(seen, (std::vector<std::string>{"shown on", "hidden off"}));
    EXPECT_EQ(Members(Store().listInactive), (std::vector<ObjPooler*>{obj}));
}

TEST_F(PoolerTest, LastFreedObjectIsReusedFirst)
{
    TracedPooled* a = Take();
    TracedPooled* b = Take();
    TracedPooled* c = Take();
    for (TracedPooled* obj : {a, b, c})
        obj->Active();
    // Freed in the order c, a, b, so the takes give b, a, c. The fourth take finds no free object
    // and makes a new one, which brings the working list to four.
    c->Inactive();
    a->Inactive();
    b->Inactive();
    EXPECT_EQ(Take(), b);
    EXPECT_EQ(Take(), a);
    EXPECT_EQ(Take(), c);
    EXPECT_NE(Take(), nullptr);
    EXPECT_EQ(Store().listWorking.size(), 4u);
}

TEST_F(PoolerTest, SecondActiveChangesNothing)
{
    TracedPooled* obj = Take();
    obj->Active();
    obj->Active();
    EXPECT_EQ(Members(Store().listActive), (std::vector<ObjPooler*>{obj}));
    EXPECT_TRUE(Store().listWorking.empty());
    EXPECT_TRUE(Store().listInactive.empty());
}

TEST_F(PoolerTest, NoTemplateGivesNoneAndNoStore)
{
    EXPECT_EQ(pool->GetObj<TracedPooled>(engine::TemplateRef()), nullptr);
    EXPECT_TRUE(pool->dict.empty());
}

TEST_F(PoolerTest, TemplateWithoutPooledComponentIsReported)
{
    // The template exists but its object carries no component, so the caller gets null and an
    // error in the log.
    EXPECT_EQ(pool->GetObj<TracedPooled>(engine::TemplateRef("Templates/Plain")), nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Pooler: template Templates/Plain has no pooled component"));
}

TEST_F(PoolerTest, DestroyedFreeObjectsAreDroppedNotReused)
{
    TracedPooled* live = Take();
    TracedPooled* doomed = Take();
    live->Active();
    doomed->Active();
    live->Inactive();
    doomed->Inactive(); // the last freed: it would be picked
    engine::Object::Destroy(doomed->GetSceneObject());
    world.Step();

    // The free list held live and then doomed. The take passes over the dead last entry, returns
    // live, and leaves neither behind.
    EXPECT_EQ(Take(), live);
    EXPECT_TRUE(Store().listInactive.empty());

    // With only destroyed free objects, a new one is made and the free set does not keep the dead one.
    live->Active();
    live->Inactive();
    engine::Object::Destroy(live->GetSceneObject());
    world.Step();
    TracedPooled* fresh = Take();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(Store().listInactive.empty());
    EXPECT_EQ(Store().listWorking.size(), 1u);
}

TEST_F(PoolerTest, InActiveAllSwitchesOffWorkingThenActive)
{
    TracedPooled* active = Take();
    active->Active();
    TracedPooled* working = Take();
    TracedPooled* dead = Take();
    dead->Active();
    engine::Object::Destroy(dead->GetSceneObject());
    world.Step();
    // Drops the calls made during setup, so the trace holds only what InActiveAll causes.
    g_trace.clear();
    pool->InActiveAll();
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{working->Name() + ".Inactive", active->Name() + ".Inactive"}));
    // The active object is freed last, so by the last-freed-first rule it would be the next one
    // reused.
    EXPECT_EQ(Members(Store().listInactive), (std::vector<ObjPooler*>{working, active}));
    EXPECT_TRUE(Store().listWorking.empty());
    EXPECT_TRUE(Store().listActive.empty());
}
} // namespace
