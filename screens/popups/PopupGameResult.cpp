#include "screens/popups/PopupGameResult.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"

void PopupGameResult::Open(float percentDone, float percentHammer, float percentReflect,
                           float percentIncreaseSize)
{
    engine::Console::Log(engine::Format("PopupGameResult.Open({0}, {1}, {2}, {3})", percentDone,
                                        percentHammer, percentReflect, percentIncreaseSize));
    Popup::Open();
}

void PopupGameResult::RegisterFields(engine::TypeBuilder<PopupGameResult>&) {}
