/*
 * Holds a chest's opening animation at speed 0 when the component is enabled, then releases it on
 * Open and switches the idle animator off so that it no longer plays alongside. Either animator
 * may be unset.
 */
#include "screens/chest/ChestView.h"

void ChestView::OnEnable()
{
    if (engine::Animator* animator = openAnim.Get())
        animator->SetSpeed(0.f);
}

void ChestView::Open()
{
    if (engine::Animator* animator = openAnim.Get())
        animator->SetSpeed(1.f);
    if (engine::Animator* animator = idleAnim.Get())
        animator->SetEnabled(false);
}

void ChestView::RegisterFields(engine::TypeBuilder<ChestView>& t)
{
    t.Field("idleAnim", &ChestView::idleAnim);
    t.Field("openAnim", &ChestView::openAnim);
    t.Method("Open", &ChestView::Open);
}
