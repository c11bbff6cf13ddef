#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class SceneObject;

/// A loaded scene: a name, its build index, and the root objects it owns in order.
class Scene
{
  public:
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene's name ("MainScene").
    const std::string& Name() const { return m_name; }
    /// Index in the build list, or -1 for scenes made in code and the kept-across-loads holder.
    int BuildIndex() const { return m_buildIndex; }
    /// True once the scene finished loading and until it is unloaded.
    bool IsLoaded() const { return m_loaded; }
    /// Unique handle of this load of the scene (a reload gets a new one).
    int Handle() const { return m_handle; }
    /// The root objects in order.
    std::vector<SceneObject*> GetRootObjects() const;
    /// Number of root objects.
    size_t RootCount() const { return m_roots.size(); }

  private:
    friend class SceneObject;
    friend class SceneManager;
    friend struct SceneAccess;

    std::string m_name;
    int m_buildIndex = -1;
    bool m_loaded = false;
    int m_handle = 0;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

} // namespace engine
