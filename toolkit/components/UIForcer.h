#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string_view>

namespace engine
{
class RectTransform;
class Transform;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// A tutorial blocker: four full-size panels that cover everything on screen but one target element.
class UIForcer : public engine::Component
{
  public:
    engine::Ref<engine::RectTransform> blockerRoot;
    engine::Ref<engine::RectTransform> blockerTop;
    engine::Ref<engine::RectTransform> blockerLeft;
    engine::Ref<engine::RectTransform> blockerRight;
    engine::Ref<engine::RectTransform> blockerBottom;
    bool autoUpdate = false;
    engine::Ref<engine::RectTransform> currentTarget;

    void Show(engine::RectTransform* target);
    void Hide();
    /// Follows currentTarget while it exists; the panels stay where they are once it is gone.
    void UpdateForcerArea();
    /// Moves the four panels to the edges of rect (in this component's local space).
    void UpdateForcerArea(engine::RectTransform* rect);
    /// Whether the blocker root is shown.
    bool IsActive() const;
    /// Finds or builds the blocker hierarchy ("blockerRoot" with "top", "left", "right", "bottom").
    void Reset();
    /// The child of that name, or a new one with an identity local pose; it gets an interface rectangle.
    static engine::RectTransform* GetOrCreateChildRectTrasnform(engine::Transform* root,
                                                                std::string_view name);
    /// Does nothing.
    static void FullAnchor(engine::RectTransform* rect);

    static void RegisterFields(engine::TypeBuilder<UIForcer>& t);

  protected:
    void OnUpdate() override;
};

} // namespace TamselExtra
