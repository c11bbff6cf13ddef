#include "screens/popups/PopupGameOver.h"

#include "engine/core/Console.h"

void PopupGameOver::Open()
{
    engine::Console::Log("PopupGameOver.Open");
    Popup::Open();
}

void PopupGameOver::RegisterFields(engine::TypeBuilder<PopupGameOver>&) {}
