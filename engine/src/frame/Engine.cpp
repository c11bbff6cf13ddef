/*
 * Runs one engine frame as a fixed sequence of stages and keeps what those stages need: the hook
 * lists, the posted work, the physics remainder and the pause flag. Step drives the sequence,
 * mixing direct calls into the lifecycle, routine and scene code with the hooks registered for
 * each stage. All of it shares one static state, in which only the post queue is guarded by a
 * mutex, so other threads hand work over through PostToMainThread.
 */
#include "engine/frame/Engine.h"

#include "../object/DestroyQueue.h"
#include "../object/Lifecycle.h"
#include "engine/core/Console.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <exception>
#include <mutex>
#include <vector>

namespace engine
{
namespace
{
struct HookEntry
{
    int id;
    int order;
    Engine::Hook hook;
};

struct EngineState
{
    std::array<std::vector<HookEntry>, static_cast<size_t>(FrameStage::Count)> hooks;
    int nextHook = 1;
    double physicsAccumulator = 0;
    bool paused = false;
    std::mutex postMutex;
    std::vector<std::function<void()>> posts;
};

EngineState& S()
{
    static EngineState state;
    return state;
}

// An exception derived from std::exception is logged and the next hook still runs. Because a copy
// is walked, a hook removed during the pass still runs in it, and an added one waits for the next
// pass.
void RunHooks(FrameStage stage)
{
    // A copy: hooks may add or remove hooks.
    auto hooks = S().hooks[static_cast<size_t>(stage)];
    for (auto& h : hooks)
    {
        try
        {
            h.hook();
        }
        catch (const std::exception& e)
        {
            Console::LogException(e);
        }
    }
}

void RunPosts()
{
    std::vector<std::function<void()>> posts;
    {
        std::lock_guard lock(S().postMutex);
        // Taking the whole list under the lock and running it unlocked lets a work item post again
        // without deadlock; that new item runs next frame.
        posts.swap(S().posts);
    }
    for (auto& p : posts)
    {
        try
        {
            p();
        }
        catch (const std::exception& e)
        {
            Console::LogException(e);
        }
    }
}
} // namespace

void Engine::Step()
{
    EngineState& s = S();
    // 1. Input
    RunHooks(FrameStage::Input);
    RunPosts();
    // 2. Time
    Time::BeginFrame(Application::TargetFrameRate());
    // 3. First-frame callbacks
    Lifecycle::RunStarts();
    // 4. Physics steps
    s.physicsAccumulator += Time::DeltaTime();
    const double step = Time::FixedDeltaTime();
    // Spends frame time in whole steps and keeps the rest: with a step of 0.02 and 0.05
    // accumulated, two steps run and 0.01 stays. The tolerance accepts a sum that rounding left
    // just short, and a zero step would otherwise loop for ever.
    while (s.physicsAccumulator + 1e-7 >= step && step > 0)
    {
        s.physicsAccumulator -= step;
        Time::SetInPhysicsStep(true);
        Lifecycle::RunPhysicsStep();
        RunHooks(FrameStage::PhysicsWorld);
        RunHooks(FrameStage::PhysicsContacts);
        Routines::RunPhysicsPass();
        Time::SetInPhysicsStep(false);
    }
    // 5. Per-frame callbacks and routines
    Lifecycle::RunStarts();
    Lifecycle::RunUpdates();
    Routines::RunFramePass();
    // 6. Tweens and animators
    RunHooks(FrameStage::Tweens);
    RunHooks(FrameStage::Animators);
    // 7. Late callbacks
    Lifecycle::RunLateUpdates();
    // 8. Render
    RunHooks(FrameStage::Render);
    // 9. End of frame
    Routines::RunEndOfFramePass();
    RunHooks(FrameStage::EndOfFrame);
    // 10. Destruction and scene loads
    DestroyQueue::Flush();
    SceneManager::ProcessPendingLoads();
    Lifecycle::Compact();
}

int Engine::AddHook(FrameStage stage, Hook hook, int order)
{
    auto& list = S().hooks[static_cast<size_t>(stage)];
    // Ids start at 1 and are shared by all stages, so callers can use 0 for "no hook".
    int id = S().nextHook++;
    HookEntry entry{id, order, std::move(hook)};
    // Keeps the list ascending by order, with equal orders in the sequence they were added.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const HookEntry& e) { return o < e.order; });
    list.insert(at, std::move(entry));
    return id;
}

void Engine::RemoveHook(int id)
{
    for (auto& list : S().hooks)
        std::erase_if(list, [id](const HookEntry& e) { return e.id == id; });
}

void Engine::PostToMainThread(std::function<void()> work)
{
    std::lock_guard lock(S().postMutex);
    S().posts.push_back(std::move(work));
}

void Engine::SetPaused(bool paused)
{
    // Set before the callbacks, so IsPaused already gives the new value inside them.
    S().paused = paused;
    Lifecycle::ForEach(
        [paused](Component* c)
        {
            if (c->HasCreated() && c->GetSceneObject() && c->GetSceneObject()->ActiveInHierarchy())
                Lifecycle::SendPause(c, paused);
        });
}

bool Engine::IsPaused()
{
    return S().paused;
}

void Engine::SetFocused(bool focused)
{
    Lifecycle::ForEach(
        [focused](Component* c)
        {
            if (c->HasCreated() && c->GetSceneObject() && c->GetSceneObject()->ActiveInHierarchy())
                Lifecycle::SendFocus(c, focused);
        });
}

void Engine::Shutdown()
{
    // Components get the pause callback before their scenes are unloaded.
    SetPaused(true);
    SceneManager::UnloadAll();
    DestroyQueue::Reset();
}

void Engine::Reset()
{
    SceneManager::Reset();
    DestroyQueue::Reset();
    Routines::Reset();
    Lifecycle::Reset();
    Time::Reset();
    EngineState& s = S();
    // The id counter is not rewound, so an id kept from before the reset cannot remove a newer
    // hook.
    for (auto& list : s.hooks)
        list.clear();
    s.physicsAccumulator = 0;
    s.paused = false;
    std::lock_guard lock(s.postMutex);
    s.posts.clear();
}

size_t Engine::ComponentCount()
{
    return Lifecycle::Count();
}

} // namespace engine
