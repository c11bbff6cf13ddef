/*
 * Shows messages in two ways: as floating notices taken from the shared pool, and as one warning
 * label replayed by an animator trigger. A notice manages its own end once AddNotice has filled
 * it, so no list of notices is kept here.
 */
#include "screens/hud/NotificationView.h"

#include "core/locator/Globals.h"
#include "engine/core/Console.h"
#include "screens/hud/ANoticeView.h"

int NotificationView::PlayTrigger()
{
    // The static local hashes the trigger name once, on the first call.
    static const int hash = engine::Animator::StringToHash("Play");
    return hash;
}

void NotificationView::AddNotice(const std::string& message, engine::Color color)
{
    Globals* globals = Globals::instance.Get();
    Pooler* pool = globals ? globals->pooler.Get() : nullptr;
    if (!pool)
    {
        engine::Console::LogError("NotificationView: the scene has no pool");
        return;
    }
    ANoticeView* notice = pool->GetObj<ANoticeView>(noticeView, GetTransform());
    if (!notice)
        return;
    notice->SetMessage(message);
    notice->SetColor(color);
}

void NotificationView::ShowWarning(const std::string& message)
{
    if (engine::Animator* animator = warningAnimator.Get())
        animator->SetTrigger(PlayTrigger());
    // The animator and the label are checked separately, so a missing one does not stop the other.
    if (engine::Text* label = warningText.Get())
        label->SetText(message);
}

void NotificationView::RegisterFields(engine::TypeBuilder<NotificationView>& t)
{
    t.Field("noticeView", &NotificationView::noticeView);
    t.Field("warningAnimator", &NotificationView::warningAnimator);
    t.Field("warningText", &NotificationView::warningText);
}
