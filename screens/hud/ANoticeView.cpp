/*
 * Fills a pooled notice with text and colour and restarts its animation. SetMessage writes the
 * label first, switches the object on and then plays a state from time zero. The animation's
 * events call InvokeOnStart and InvokeOnDone through the method names registered below, so
 * renaming one here must be matched in the animation data.
 */
#include "screens/hud/ANoticeView.h"

#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"

void ANoticeView::SetMessage(const std::string& message)
{
    if (engine::Text* label = textView.Get())
        label->SetText(message);
    Active();
    // A notice taken again from the pool plays its animation from the start, not from where the
    // last one ended.
    engine::Animator* animator = GetComponent<engine::Animator>();
    const auto& controller = animator ? animator->Controller() : nullptr;
    if (controller && !controller->layers.empty())
    {
        const auto& layer = controller->layers.front();
        // The first layer's default state is preferred, then its first listed state; a layer with
        // neither leaves the name empty and plays nothing.
        const std::string state = !layer.defaultState.empty() ? layer.defaultState
                                  : !layer.states.empty()     ? layer.states.front().name
                                                              : std::string();
        if (!state.empty())
            animator->Play(state, 0, 0.f);
    }
}

void ANoticeView::SetColor(engine::Color color)
{
    if (engine::Text* label = textView.Get())
        label->SetColor(color);
}

void ANoticeView::InvokeOnStart()
{
    Active();
}

void ANoticeView::InvokeOnDone()
{
    Inactive();
}

void ANoticeView::RegisterFields(engine::TypeBuilder<ANoticeView>& t)
{
    t.Field("textView", &ANoticeView::textView);
    t.Method("InvokeOnStart", &ANoticeView::InvokeOnStart);
    t.Method("InvokeOnDone", &ANoticeView::InvokeOnDone);
}
