/*
 * Keeps the program's scenes in one shared state and loads, switches and unloads them by name or
 * build index. Ordinary load requests are checked and queued, and ProcessPendingLoads, which
 * counts each of its calls as a frame, later runs them through DoLoad; the Now variants call
 * DoLoad at once. DoLoad clears the old scenes unless the load is additive, lets the builder fill
 * a new one, then tells the handlers. The persistent scene sits outside the scene list, so objects
 * moved there survive a single-mode load.
 */
#include "engine/object/SceneManager.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"

#include <algorithm>
#include <map>

namespace engine
{
/// Lets the loader's helpers set the load state of a scene.
struct SceneAccess
{
    static void SetLoaded(Scene& s, bool loaded) { s.m_loaded = loaded; }
    static void SetHandle(Scene& s, int handle) { s.m_handle = handle; }
};

namespace
{
struct PendingLoad
{
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> operation; // null for a synchronous load
    // Zero means ProcessPendingLoads has not seen the request yet; its first call already counts
    // as frame 1, so 0 is never a real frame.
    int64_t requestedFrame = 0;
    bool reported = false;
    bool additive = false;
};

// The three handler maps draw their ids from one counter. A map iterates in key order, so handlers
// run in the order they were added.
struct SceneState
{
    std::vector<std::string> buildList;
    SceneManager::SceneBuilder builder;
    std::vector<std::unique_ptr<Scene>> scenes;
    // Kept out of the scenes list, so neither a single-mode load nor LoadedScenes touches it.
    std::unique_ptr<Scene> persistent;
    // Points into scenes without owning; null while no scene is active.
    Scene* active = nullptr;
    std::vector<PendingLoad> pending;
    std::map<int, SceneManager::SceneLoadedHandler> loaded;
    std::map<int, SceneManager::ActiveChangedHandler> activeChanged;
    std::map<int, SceneManager::SceneUnloadedHandler> unloaded;
    int nextHandler = 1;
    int nextHandle = 1;
    int64_t frameSerial = 0;
};

// A function-local static is built on first use, so callers running during static initialisation
// still get a constructed state.
SceneState& S()
{
    static SceneState state;
    return state;
}

// Ends only when the root list is empty, so it relies on DestroyImmediate taking the root out of
// the scene before returning.
void DestroyRoots(Scene& scene)
{
    // Each root's destruction may destroy other roots through callbacks; re-read every time.
    while (scene.RootCount() > 0)
    {
        SceneObject* root = scene.GetRootObjects().front();
        Object::DestroyImmediate(root);
    }
}

void NotifyUnloaded(Scene& scene)
{
    // Iterating a copy lets a handler add or remove handlers without breaking the loop. One
    // removed during the notice is still called in this round.
    auto handlers = S().unloaded;
    for (auto& [id, h] : handlers)
        h(scene);
}

void NotifyActiveChanged(Scene* previous, Scene& next)
{
    auto handlers = S().activeChanged;
    for (auto& [id, h] : handlers)
        h(previous, next);
}

// The index goes straight into the build list, so callers check it first. The result is the
// builder's; a scene whose build fails is logged but stays loaded.
bool DoLoad(int buildIndex, bool additive = false)
{
    SceneState& s = S();
    const std::string name = s.buildList[static_cast<size_t>(buildIndex)];
    Scene* previous = s.active;
    if (!additive)
    {
        // Single mode: everything but the kept-across-loads objects goes first.
        for (auto& scene : s.scenes)
        {
            // Handlers run while the scene still has its objects and its loaded flag. The flag is
            // cleared before the roots go, so callbacks fired by their destruction no longer find
            // the scene in LoadedScenes.
            NotifyUnloaded(*scene);
            SceneAccess::SetLoaded(*scene, false);
            DestroyRoots(*scene);
        }
        s.scenes.clear();
        s.active = nullptr;
        previous = nullptr; // the previous scene no longer exists for the notice
    }

    auto scene = std::make_unique<Scene>(name, buildIndex);
    SceneAccess::SetHandle(*scene, s.nextHandle++);
    Scene* raw = scene.get();
    s.scenes.push_back(std::move(scene));
    // New objects of the build go into the scene being built; an additive load gives the active
    // scene back afterwards without an active-scene notice.
    s.active = raw;
    bool ok = true;
    // Components added by the builder are held back until EndConstruction, so their callbacks run
    // once the whole scene is in place.
    SceneObject::BeginConstruction();
    if (s.builder)
        ok = s.builder(*raw);
    else
        Console::LogWarning("No scene builder is installed; scene '" + name + "' stays empty");
    SceneObject::EndConstruction();
    SceneAccess::SetLoaded(*raw, true);
    if (!ok)
        Console::LogError("Scene '" + name + "' was not built completely");
    // Done before the loaded handlers run, so they already see the old scene as active again.
    if (additive && previous)
        s.active = previous;
    auto handlers = s.loaded;
    for (auto& [id, h] : handlers)
        h(*raw);
    // A single-mode load passes null as previous. An additive load gives notice only when no scene
    // was active before, because then the new one stays active.
    if (!additive || !previous)
        NotifyActiveChanged(previous, *raw);
    return ok;
}

int ResolveName(std::string_view name)
{
    int index = SceneManager::BuildIndexOf(name);
    if (index < 0)
        Console::LogError("Scene '" + std::string(name) +
                          "' couldn't be loaded because it is not in the build list");
    return index;
}

bool ValidIndex(int buildIndex)
{
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= S().buildList.size())
    {
        Console::LogError("Scene with build index " + ToText(buildIndex) +
                          " couldn't be loaded because it is not in the build list");
        return false;
    }
    return true;
}
} // namespace

void SceneManager::SetBuildList(std::vector<std::string> names)
{
    S().buildList = std::move(names);
}
const std::vector<std::string>& SceneManager::BuildList()
{
    return S().buildList;
}

// Needs an exact match and returns the first position if a name is listed twice, or -1 if it is
// absent.
int SceneManager::BuildIndexOf(std::string_view name)
{
    auto& list = S().buildList;
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneManager::SetSceneBuilder(SceneBuilder builder)
{
    S().builder = std::move(builder);
}

bool SceneManager::LoadScene(std::string_view name)
{
    int index = ResolveName(name);
    return index >= 0 && LoadScene(index);
}

// True means the load was queued, not done; the scene changes in the next ProcessPendingLoads.
bool SceneManager::LoadScene(int buildIndex)
{
    if (!ValidIndex(buildIndex))
        return false;
    S().pending.push_back({buildIndex, nullptr, 0, false});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    int index = ResolveName(name);
    return index >= 0 ? LoadSceneAsync(index) : nullptr;
}

// The returned operation is shared with the queued request, so the caller can hold the load back
// through allowSceneActivation. Null means the index was rejected.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    if (!ValidIndex(buildIndex))
        return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({buildIndex, op, 0, false});
    return op;
}

bool SceneManager::LoadSceneNow(std::string_view name)
{
    int index = ResolveName(name);
    return index >= 0 && DoLoad(index);
}

bool SceneManager::LoadSceneAdditive(std::string_view name)
{
    int index = ResolveName(name);
    if (index < 0)
        return false;
    S().pending.push_back({index, nullptr, 0, false, true});
    return true;
}

bool SceneManager::LoadSceneAdditiveNow(std::string_view name)
{
    int index = ResolveName(name);
    return index >= 0 && DoLoad(index, true);
}

bool SceneManager::UnloadScene(Scene* scene)
{
    SceneState& s = S();
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](const auto& p) { return p.get() == scene; });
    // The pointer is looked up by address before it is used, so a null or unknown one is rejected
    // without being dereferenced.
    if (it == s.scenes.end() || !scene->IsLoaded())
    {
        Console::LogError("Unloading a scene that is not loaded");
        return false;
    }
    // A second loaded scene is required so that one is left to become active below.
    if (LoadedScenes().size() < 2)
    {
        Console::LogError("Unloading the last loaded scene '" + scene->Name() + "' is not supported");
        return false;
    }
    NotifyUnloaded(*scene);
    SceneAccess::SetLoaded(*scene, false);
    DestroyRoots(*scene);
    // The handlers or the destruction may have changed the list; find the scene again.
    it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](const auto& p) { return p.get() == scene; });
    // The scene object lives in this local until the function returns, after the active-scene
    // notice.
    std::unique_ptr<Scene> gone = std::move(*it);
    s.scenes.erase(it);
    if (s.active == scene)
    {
        s.active = nullptr;
        // The first loaded scene in list order takes over: with A, B and C loaded and B active,
        // unloading B makes A active.
        for (auto& other : s.scenes)
            if (other->IsLoaded())
            {
                s.active = other.get();
                NotifyActiveChanged(nullptr, *other);
                break;
            }
    }
    return true;
}

// The scene counts as loaded at once and has build index -1. It becomes active only if no other
// scene is.
Scene* SceneManager::CreateScene(std::string_view name)
{
    auto scene = std::make_unique<Scene>(std::string(name), -1);
    SceneAccess::SetHandle(*scene, S().nextHandle++);
    SceneAccess::SetLoaded(*scene, true);
    Scene* raw = scene.get();
    S().scenes.push_back(std::move(scene));
    if (!S().active)
    {
        S().active = raw;
        NotifyActiveChanged(nullptr, *raw);
    }
    return raw;
}

Scene* SceneManager::ActiveScene()
{
    return S().active;
}

// Succeeds without a notice if the scene is already active. The persistent scene is refused
// because it is not in the list.
bool SceneManager::SetActiveScene(Scene* scene)
{
    auto& scenes = S().scenes;
    bool known = std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
    if (!known || !scene->IsLoaded())
        return false;
    Scene* previous = S().active;
    S().active = scene;
    if (previous != scene)
        NotifyActiveChanged(previous, *scene);
    return true;
}

std::vector<Scene*> SceneManager::LoadedScenes()
{
    std::vector<Scene*> out;
    for (auto& s : S().scenes)
        if (s->IsLoaded())
            out.push_back(s.get());
    return out;
}

Scene* SceneManager::PersistentScene()
{
    // Created on first request, and again after UnloadAll has dropped it.
    if (!S().persistent)
    {
        S().persistent = std::make_unique<Scene>("KeptAcrossLoads", -1);
        SceneAccess::SetLoaded(*S().persistent, true);
        SceneAccess::SetHandle(*S().persistent, S().nextHandle++);
    }
    return S().persistent.get();
}

int SceneManager::AddSceneLoaded(SceneLoadedHandler handler)
{
    int id = S().nextHandler++;
    S().loaded.emplace(id, std::move(handler));
    return id;
}

void SceneManager::RemoveSceneLoaded(int id)
{
    S().loaded.erase(id);
}

int SceneManager::AddActiveSceneChanged(ActiveChangedHandler handler)
{
    int id = S().nextHandler++;
    S().activeChanged.emplace(id, std::move(handler));
    return id;
}

void SceneManager::RemoveActiveSceneChanged(int id)
{
    S().activeChanged.erase(id);
}

int SceneManager::AddSceneUnloaded(SceneUnloadedHandler handler)
{
    int id = S().nextHandler++;
    S().unloaded.emplace(id, std::move(handler));
    return id;
}

void SceneManager::RemoveSceneUnloaded(int id)
{
    S().unloaded.erase(id);
}

void SceneManager::ProcessPendingLoads()
{
    SceneState& s = S();
    ++s.frameSerial;
    if (s.pending.empty())
        return;
    std::vector<PendingLoad> pending;
    // Loads requested by handlers during this loop land in the emptied queue and wait for the next
    // call.
    pending.swap(s.pending);
    std::vector<PendingLoad> keep;
    for (PendingLoad& p : pending)
    {
        if (p.requestedFrame == 0)
            p.requestedFrame = s.frameSerial;
        if (!p.operation)
        {
            DoLoad(p.buildIndex, p.additive);
            continue;
        }
        // An asynchronous load reads as 90% done at the end of the frame it was asked in and
        // activates at the end of the next one (when activation is allowed).
        if (p.requestedFrame == s.frameSerial || !p.operation->allowSceneActivation)
        {
            // A request first seen in call 5 is stamped 5 and kept, then loads in call 6. While
            // activation is not allowed, it is kept on every call.
            p.operation->SetProgress(0.9f);
            keep.push_back(p);
            continue;
        }
        // Asynchronous requests never set the additive flag, so they replace the current scenes.
        DoLoad(p.buildIndex);
        p.operation->Finish();
    }
    for (auto& k : keep)
        s.pending.push_back(k);
}

// Unlike a single-mode load, this tells no unloaded handlers, and it destroys the persistent scene
// too.
void SceneManager::UnloadAll()
{
    SceneState& s = S();
    for (auto& scene : s.scenes)
    {
        SceneAccess::SetLoaded(*scene, false);
        DestroyRoots(*scene);
    }
    s.scenes.clear();
    if (s.persistent)
    {
        DestroyRoots(*s.persistent);
        s.persistent.reset();
    }
    s.active = nullptr;
    s.pending.clear();
}

void SceneManager::Reset()
{
    // Runs first so that callbacks from the destroyed objects still find the state in place; the
    // next line then drops handlers, builder, build list and counters.
    UnloadAll();
    S() = SceneState{};
}

} // namespace engine
