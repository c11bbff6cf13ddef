#pragma once

#include "engine/object/Component.h"
#include "engine/object/HideFlags.h"

#include <optional>

namespace engine
{
class Scene;
}

namespace TamselExtra
{

/// Marks its object hidden and never saved, and removes itself (with every child of its object) when
/// the scene holding the object is unloaded or stops being the active scene.
class HideAndDontSaver : public engine::Component
{
  public:
    ~HideAndDontSaver() override;

    /// Adds the component; with an override the object's hide flags become it afterwards.
    static HideAndDontSaver* Set(engine::SceneObject* go,
                                 std::optional<engine::HideFlags> overrideFlags = std::nullopt);

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void Unsubscribe();
    void OnSceneGone(const engine::Scene& scene);

    int m_unloadedId = 0;
    int m_activeChangedId = 0;
};

} // namespace TamselExtra
