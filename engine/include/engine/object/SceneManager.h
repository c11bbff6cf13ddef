#pragma once

#include "engine/time/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Scene;

/// Loads, unloads and tracks scenes. A single-mode load destroys every object of the loaded scenes but
/// those kept across loads, then builds the new scene through the scene builder (the content loader)
/// and makes it active. Loads take effect at the end of the frame in which they were asked for
/// (see Engine.h); an asynchronous load reports progress and finishes a frame later.
class SceneManager
{
  public:
    /// Fills a freshly created scene from its content; returns false when the scene cannot be built.
    using SceneBuilder = std::function<bool(Scene& scene)>;
    using SceneLoadedHandler = std::function<void(Scene& scene)>;
    using ActiveChangedHandler = std::function<void(Scene* previous, Scene& next)>;
    /// Told just before a scene's objects are destroyed; the scene is still valid during the call.
    using SceneUnloadedHandler = std::function<void(Scene& scene)>;

    /// Sets the build list: scene names in build order (the launcher scene first).
    static void SetBuildList(std::vector<std::string> names);
    /// The build list.
    static const std::vector<std::string>& BuildList();
    /// Build index of a scene name, or -1.
    static int BuildIndexOf(std::string_view name);
    /// Installs the function that fills scenes from content.
    static void SetSceneBuilder(SceneBuilder builder);

    /// Asks for a single-mode load by name; it happens at the end of this frame. False for a name not
    /// in the build list (logged).
    static bool LoadScene(std::string_view name);
    /// Asks for a single-mode load by build index.
    static bool LoadScene(int buildIndex);
    /// Starts an asynchronous single-mode load; null (logged) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Loads a scene right now (start-up and tests). False when it cannot be built.
    static bool LoadSceneNow(std::string_view name);

    /// Asks for an additive load by name: the scene is built beside the loaded ones at the end of this
    /// frame and does not become active. False for a name not in the build list (logged).
    static bool LoadSceneAdditive(std::string_view name);
    /// Builds a scene additively right now (tests, tools). False when it cannot be built.
    static bool LoadSceneAdditiveNow(std::string_view name);
    /// Unloads one loaded scene now: the unloaded notice, then its objects are destroyed. When it was
    /// active, the first other loaded scene becomes active. False (logged) for a scene that is not
    /// loaded or is the last loaded one.
    static bool UnloadScene(Scene* scene);

    /// Creates an empty scene made in code and makes it active when none is (tests, tools).
    static Scene* CreateScene(std::string_view name);
    /// The active scene (new objects go there), or null before any scene exists.
    static Scene* ActiveScene();
    /// Makes a loaded scene the active one.
    static bool SetActiveScene(Scene* scene);
    /// The loaded scenes in load order (the kept-across-loads holder is not among them).
    static std::vector<Scene*> LoadedScenes();
    /// The holder of the objects kept across loads (created on first use).
    static Scene* PersistentScene();

    /// Subscribes to "a scene finished loading"; returns an id for the matching Remove.
    static int AddSceneLoaded(SceneLoadedHandler handler);
    static void RemoveSceneLoaded(int id);
    /// Subscribes to "the active scene changed".
    static int AddActiveSceneChanged(ActiveChangedHandler handler);
    static void RemoveActiveSceneChanged(int id);
    /// Subscribes to "a scene is being unloaded" (UnloadScene and single-mode loads).
    static int AddSceneUnloaded(SceneUnloadedHandler handler);
    static void RemoveSceneUnloaded(int id);

    /// Driver side: performs pending loads and advances asynchronous ones (end of frame).
    static void ProcessPendingLoads();
    /// Destroys every scene, the kept-across-loads holder included (quit and tests).
    static void UnloadAll();
    /// Back to the state at start-up: no scenes, no handlers, no build list.
    static void Reset();
};

} // namespace engine
