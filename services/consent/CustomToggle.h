#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine
{
class RectTransform;
class Sprite;
class UiImage;
} // namespace engine

namespace GDPR
{

/// A sliding switch: its check mark sits at the right end when on, at the left end when off, and the
/// background shows the matching sprite. A tap flips it; every set raises onValueChanged.
class CustomToggle : public engine::Component, public engine::IPointerClickHandler
{
  public:
    static void RegisterFields(engine::TypeBuilder<CustomToggle>& t);

    bool IsOn() const { return isOn; }
    /// Stores the value, raises onValueChanged with it, then shows it.
    void SetIsOn(bool value);
    /// Shows a value without storing or raising anything (no animation).
    void SetValue(bool value);
    engine::SceneEvent<bool>& OnValueChanged() { return onValueChanged; }

    void OnPointerClick(engine::PointerEventData& data) override;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::UiImage> checkMark;
    engine::Ref<engine::UiImage> background;
    engine::Sprite* enabledSprite = nullptr;
    engine::Sprite* disabledSprite = nullptr;
    float targetPosition = 0.f;
    engine::Vector2 enabledPosition;
    engine::Vector2 disabledPosition;
    /// The value applied on the first frame (editor data).
    bool isOn = false;
    engine::SceneEvent<bool> onValueChanged;

  protected:
    void OnEnable() override;
    void OnStart() override;
};

} // namespace GDPR
