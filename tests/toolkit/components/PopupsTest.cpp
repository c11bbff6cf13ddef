/*
 * Checks a stack of popups under one manager, and a screen overlay that covers, runs the caller's
 * work and uncovers, both on a stepped virtual clock. The popup fixture builds its objects under a
 * switched-off root; a test adds popups and then calls Start, which activates the root and lets
 * the manager collect them. Popups append their phases to one shared list, so the order across
 * several popups is compared as one sequence. The overlay records its steps with the frame number,
 * which checks order and timing together.
 */
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "toolkit/components/PopupBase.h"
#include "toolkit/components/PopupManager.h"
#include "toolkit/components/TransitionOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::SceneObject;
using namespace TamselExtra;

namespace
{
std::vector<std::string>* g_phases = nullptr;

class TestPopup : public PopupBase
{
  public:
    int kind = 0;

  protected:
    void OnShowing() override { Note("showing"); }
    void OnShown() override { Note("shown"); }
    void OnHiding() override { Note("hiding"); }
    void OnHidden() override { Note("hidden"); }

  private:
    void Note(const char* phase)
    {
        if (g_phases)
            g_phases->push_back(GetSceneObject()->Name() + " " + phase);
    }
};

class OtherPopup : public TestPopup
{
};

struct PopupsTest : ::testing::Test
{
    // Fifty frames a second, 0.02 s each. Members are destroyed in reverse order, so phases goes
    // before the world does. TearDown must therefore clear g_phases first: a hook run while the
    // world is torn down would otherwise write to a dead vector.
    engine::testing::World world{50};
    std::vector<std::string> phases;
    SceneObject* root = nullptr;
    PopupManager* manager = nullptr;
    engine::UiImage* bg = nullptr;

    void SetUp() override
    {
        g_phases = &phases;
        world.MakeScene();
        root = SceneObject::Create("popups");
        // Switched off before the manager is added, so the manager does not begin until Start
        // activates the root, with its background set and the popups in place.
        root->SetActive(false);
        bg = SceneObject::Create("bg", root->GetTransform())->AddComponent<engine::UiImage>();
        bg->SetColor({0, 0, 0, 0.6f});
        manager = root->AddComponent<PopupManager>();
        manager->background = bg;
    }
    void TearDown() override { g_phases = nullptr; }

    TestPopup* Add(const char* name, int kind = 0)
    {
        auto* p = SceneObject::Create(name, root->GetTransform())->AddComponent<TestPopup>();
        p->kind = kind;
        return p;
    }
    void Start()
    {
        root->SetActive(true);
        phases.clear();
    }
};
} // namespace

TEST_F(PopupsTest, CreationCachesClosesAllAndKeepsTheBackgroundAlpha)
{
    TestPopup* a = Add("a");
    TestPopup* b = Add("b");
    Start();
    EXPECT_FLOAT_EQ(manager->bgAlpha, 0.6f);
    ASSERT_EQ(manager->cachedPopups.size(), 2u);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    EXPECT_FALSE(bg->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(phases.empty()); // closing at creation tells no phase
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
}

TEST_F(PopupsTest, OpenCoverReturnAndCloseInPhaseOrder)
{
    TestPopup* a = Add("a");
    TestPopup* b = Add("b");
    Start();
    bool opening = false;
    ASSERT_TRUE(manager->ShowPopup(a, opening));
    EXPECT_TRUE(opening);
    EXPECT_TRUE(a->IsActive());
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalScale().x, 0.85f);
    // The background appears with the first popup and fades in from 0 over 0.2 s.
    EXPECT_TRUE(bg->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bg->GetColor().a, 0.f);
    // Half of the 0.2 s fade, so the alpha must lie between its ends whatever the easing. The next
    // 0.12 s brings the total to 0.22 s, just past the end.
    world.StepSeconds(0.1f);
    EXPECT_GT(bg->GetColor().a, 0.f);
    EXPECT_LT(bg->GetColor().a, 0.6f);
    world.StepSeconds(0.12f);
    EXPECT_FLOAT_EQ(bg->GetColor().a, 0.6f);
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalScale().x, 1.f);
    EXPECT_EQ(phases, (std::vector<std::string>{"a showing", "a shown"}));

    // Showing the top again changes nothing.
    EXPECT_TRUE(manager->ShowPopup(a, opening));
    // The result says that the popup is on show, while opening says whether this call began to
    // open it. For the popup already on top these are true and false.
    EXPECT_FALSE(opening);

    phases.clear();
    manager->ShowPopup(b, opening);
    world.StepSeconds(0.2f);
    // A covered popup goes straight to hidden, with no hiding phase, before the new one starts to
    // show. It stays on the stack, hence two entries below.
    EXPECT_EQ(phases, (std::vector<std::string>{"a hidden", "b showing", "b shown"}));
    EXPECT_FALSE(a->IsActive());
    EXPECT_EQ(manager->CurrentPopup(), b);
    ASSERT_EQ(manager->shownPopups.size(), 2u);

    phases.clear();
    b->Close();
    EXPECT_TRUE(b->IsActive()); // zooming out
    world.StepSeconds(0.2f);
    EXPECT_EQ(phases, (std::vector<std::string>{"b hiding", "b hidden", "a shown"}));
    EXPECT_FALSE(b->IsActive());
    EXPECT_TRUE(a->IsActive());
    EXPECT_EQ(manager->CurrentPopup(), a);
    EXPECT_TRUE(bg->GetSceneObject()->ActiveSelf());

    // Closing the last one hides the background.
    a->Close();
    world.StepSeconds(0.2f);
    EXPECT_TRUE(manager->shownPopups.empty());
    EXPECT_FALSE(bg->GetSceneObject()->ActiveSelf());
}

// Calls OnPopupClosed directly for the middle of the stack a, b, c. That leaves a, c with c still
// current, and a is told nothing because c still covers it.
TEST_F(PopupsTest, ClosingAPopupBelowTheTopDoesNotTellTheOneBelow)
{
    TestPopup* a = Add("a");
    TestPopup* b = Add("b");
    TestPopup* c = Add("c");
    Start();
    bool opening = false;
    manager->ShowPopup(a, opening);
    manager->ShowPopup(b, opening);
    manager->ShowPopup(c, opening);
    world.StepSeconds(0.2f);
    phases.clear();
    manager->OnPopupClosed(b);
    EXPECT_TRUE(phases.empty());
    ASSERT_EQ(manager->shownPopups.size(), 2u);
    EXPECT_EQ(manager->shownPopups[0].Get(), a);
    EXPECT_EQ(manager->CurrentPopup(), c);
    manager->OnPopupClosed(b); // no longer on the stack: nothing
    EXPECT_EQ(manager->shownPopups.size(), 2u);
    manager->OnPopupClosed(nullptr);
}

TEST_F(PopupsTest, FindAndShowByPredicateWithRetry)
{
    Add("a", 1);
    Add("b", 2);
    Start();
    // A popup added after the manager's creation is found on the retry only.
    auto* late = SceneObject::Create("late", root->GetTransform())->AddComponent<OtherPopup>();
    late->kind = 3;
    const auto kind3 = [](TestPopup* p) { return p->kind == 3; };
    EXPECT_EQ(manager->FindPopup<TestPopup>(kind3, false), nullptr);
    // The retry looks for popups again and also refreshes the cache, which is why the next line
    // finds the same popup with the retry off. The order of these three calls matters.
    EXPECT_EQ(manager->FindPopup<TestPopup>(kind3, true), late);
    EXPECT_EQ(manager->FindPopup<OtherPopup>(nullptr, false), late);
    EXPECT_EQ(
        manager->FindPopup<TestPopup>([](TestPopup* p) { return p->kind == 2; })->GetSceneObject()->Name(),
        "b");

    bool opening = false;
    TestPopup* shown = manager->ShowPopup<TestPopup>([](TestPopup* p) { return p->kind == 1; }, opening);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(opening);
    EXPECT_EQ(manager->CurrentPopup(), shown);
    EXPECT_EQ(shown->manager.Get(), manager);
    // No popup has kind 9. opening was true from the call before, so this also shows that a failed
    // search resets it.
    EXPECT_EQ(manager->ShowPopup<TestPopup>([](TestPopup* p) { return p->kind == 9; }, opening), nullptr);
    EXPECT_FALSE(opening);
}

TEST_F(PopupsTest, APopupWithoutAManagerClosesAndTellsItsPhases)
{
    // Created outside the popups root, with no manager to drive it. Start is not called, so the
    // list is not cleared and must hold just these four phases since creation.
    auto* lone = SceneObject::Create("lone")->AddComponent<TestPopup>();
    lone->Open();
    world.StepSeconds(0.2f);
    lone->Close();
    world.StepSeconds(0.2f);
    EXPECT_EQ(phases, (std::vector<std::string>{"lone showing", "lone shown", "lone hiding", "lone hidden"}));
    EXPECT_FALSE(lone->IsActive());
    lone->ReturnFromOverlay();
    EXPECT_TRUE(lone->IsActive());
    lone->HideOnOverlay();
    EXPECT_FALSE(lone->IsActive());
}

namespace
{
// Covers and uncovers over the given times, writing each step with its frame.
class TestOverlay : public TransitionOverlay
{
  public:
    std::vector<std::string> steps;

  protected:
    void OnStartTransition() override { Note("start"); }
    // With a time of 0 the wait is skipped and the routine ends in the frame it began, which the
    // test without waits relies on. The realtime flag does not change the wait.
    engine::Routine TransitionIn(float time, bool realtime) override
    {
        Note("in");
        if (time > 0.f)
            co_await engine::WaitForSeconds(time);
        (void)realtime;
        Note("covered");
    }
    engine::Routine TransitionOut(float time, bool realtime) override
    {
        Note("out");
        if (time > 0.f)
            co_await engine::WaitForSeconds(time);
        (void)realtime;
        Note("uncovered");
    }
    void OnEndTransition() override { Note("end"); }

  public:
    void Note(const std::string& s) { steps.push_back(s + "@" + std::to_string(engine::Time::FrameCount())); }
};

struct TransitionTest : ::testing::Test
{
    engine::testing::World world{10}; // a frame is 0.1 s
    TestOverlay* overlay = nullptr;
    void SetUp() override
    {
        world.MakeScene();
        world.Step();
        overlay = SceneObject::Create("overlay")->AddComponent<TestOverlay>();
    }
};
} // namespace

TEST_F(TransitionTest, WithoutWaitsItCoversAndUncoversDirectly)
{
    overlay->Transition(nullptr, 0.f, 0.f, 0.f, 0.f, false);
    EXPECT_FALSE(overlay->Transitioning());
    EXPECT_EQ(overlay->steps,
              (std::vector<std::string>{"start@1", "in@1", "covered@1", "out@1", "uncovered@1", "end@1"}));
}

TEST_F(TransitionTest, WaitsAndTheCallersWorkRunInOrder)
{
    bool workDone = false;
    const auto work = [this, &workDone]() -> engine::Routine
    {
        overlay->Note("work");
        co_await engine::WaitForSeconds(0.25f);
        workDone = true;
    };
    // Covering takes 0.2 s, two frames, from frame 1 to 3. The pre-wait of 0.3 s takes three more,
    // so the work starts in frame 6. Its own 0.25 s wait then needs three frames of 0.1 s.
    overlay->Transition(work, 0.2f, 0.1f, 0.3f, 0.1f, false);
    EXPECT_TRUE(overlay->Transitioning());
    world.Step(2);
    EXPECT_EQ(overlay->steps.back(), "covered@3");
    world.Step(3);
    EXPECT_EQ(overlay->steps.back(), "work@6"); // after the 0.3 s pre-wait
    world.Step(10);
    EXPECT_TRUE(workDone);
    EXPECT_FALSE(overlay->Transitioning());
    EXPECT_EQ(overlay->steps.back().rfind("end@", 0), 0u);

    // A yield answering an empty routine holds the covered screen for one frame.
    overlay->steps.clear();
    overlay->Transition([] { return engine::Routine(); }, 0.f, 0.f, 0.f, 0.f, true);
    EXPECT_TRUE(overlay->Transitioning());
    // The count stood at 16 (1 + 2 + 3 + 10), so this frame is 17. With a null function the same
    // zero times would have ended inside the call.
    world.Step();
    EXPECT_FALSE(overlay->Transitioning());
    EXPECT_EQ(overlay->steps.back(), "end@17");
}

TEST_F(TransitionTest, ASecondStartIsRefusedAndAStoppedOneFreesTheOverlay)
{
    overlay->Transition(nullptr, 0.5f, 0.5f, 0.f, 0.f, false);
    const size_t before = overlay->steps.size();
    EXPECT_FALSE(overlay->Transition(nullptr, 0.f, 0.f, 0.f, 0.f, false));
    EXPECT_EQ(overlay->steps.size(), before);
    EXPECT_TRUE(world.Log().Contains("<color=#FF0000>GAME: </color>Already transitioning"));

    // Stopped part-way (its object switched off): the next transition runs.
    overlay->GetSceneObject()->SetActive(false);
    // Switching the object off ends the routine before its end step, so the busy state has to be
    // dropped as well; otherwise later starts would be refused.
    EXPECT_FALSE(overlay->Transitioning());
    overlay->GetSceneObject()->SetActive(true);
    overlay->steps.clear();
    overlay->Transition(nullptr, 0.f, 0.f, 0.f, 0.f, false);
    EXPECT_EQ(overlay->steps.size(), 6u);
}
