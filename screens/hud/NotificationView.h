#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/motion/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

#include <string>

/// The HUD's floating notices (pooled) and its warning toast.
class NotificationView : public engine::Component
{
  public:
    /// The warning animation's trigger.
    static int PlayTrigger();

    /// A notice from the pool under this view, with the message and its colour.
    void AddNotice(const std::string& message, engine::Color color);
    /// Plays the warning toast with the message.
    void ShowWarning(const std::string& message);

    static void RegisterFields(engine::TypeBuilder<NotificationView>& t);

    /// The template of one notice (an ANoticeView at its root).
    engine::TemplateRef noticeView;
    engine::Ref<engine::Animator> warningAnimator;
    engine::Ref<engine::Text> warningText;
};
