#pragma once

#include "engine/content/AnimationCurve.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiImage.h"

#include <functional>

/// A yes/no overlay: its backdrop fades in and its content grows from nothing.
class ConfirmView : public engine::Component
{
  public:
    using ResultAction = std::function<void(bool)>;

    /// Shows the overlay and keeps the answer's action.
    void Open(ResultAction onResult);
    /// The yes (true) and no (false) buttons: the answer, then the overlay hides.
    void OnButtonClick(bool result);

    static void RegisterFields(engine::TypeBuilder<ConfirmView>& t);

    engine::Ref<engine::UiImage> m_backgroundImage;
    engine::Ref<engine::Transform> m_contentTransform;
    float m_duration = 0.25f;
    engine::AnimationCurve m_animationCurve;
    float m_targetAlpha = 0.7f;
    ResultAction onResult;
};
