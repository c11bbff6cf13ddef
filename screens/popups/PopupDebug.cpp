#include "screens/popups/PopupDebug.h"

void PopupDebug::RegisterFields(engine::TypeBuilder<PopupDebug>& t)
{
    t.Field("IsNextButton", &PopupDebug::IsNextButton);
    t.Method("SwitchNextButton", &PopupDebug::SwitchNextButton);
}
