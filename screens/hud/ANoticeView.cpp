#include "screens/hud/ANoticeView.h"

void ANoticeView::SetMessage(const std::string& message)
{
    if (engine::Text* label = textView.Get())
        label->SetText(message);
    Active();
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
