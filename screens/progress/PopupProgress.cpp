#include "screens/progress/PopupProgress.h"

#include "engine/core/Console.h"

void PopupProgress::Open(Action callBackDone)
{
    engine::Console::Log("PopupProgress.Open");
    if (callBackDone)
        callBackDone();
}

void PopupProgress::RegisterFields(engine::TypeBuilder<PopupProgress>&) {}
