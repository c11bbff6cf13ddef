#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine
{
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

class QualityPanel;

/// Persistent debug overlay: the first one is the instance and is kept across scene loads; a later
/// copy destroys its own object.
class DebugCanvas : public engine::Component
{
  public:
    /// The panel ToggleDebugPanel flips.
    engine::Ref<engine::SceneObject> debugPanel;

    /// The registered canvas; null before the first one or once it is destroyed.
    static DebugCanvas* Instance();

    /// Activates this object.
    void Show();
    /// Deactivates this object.
    void Hide();
    /// Flips the quality panel's object among the descendants (inactive ones included).
    void ToggleQuality();
    /// Same; the text is ignored.
    void ToggleQuality(const std::string& text);
    /// Flips debugPanel's active state.
    void ToggleDebugPanel();

    static void RegisterFields(engine::TypeBuilder<DebugCanvas>& t);

  protected:
    void OnCreate() override;
};
