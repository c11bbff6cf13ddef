/*
 * Turns the play action into Hide on the trophy room and a shelf choice into an event.
 */
#include "screens/trophies/PopupTrophies.h"

#include "core/locator/Globals.h"
#include "engine/core/Console.h"

void PopupTrophies::OnPlayClick()
{
    Globals* globals = Globals::instance.Get();
    // A missing Globals and a missing room end in the same error line.
    if (TrophiesShelfController* room = globals ? globals->trophiesShelfController.Get() : nullptr)
        room->Hide();
    else
        engine::Console::LogError("PopupTrophies: there is no trophy room in this scene");
}

void PopupTrophies::RegisterFields(engine::TypeBuilder<PopupTrophies>& t)
{
    t.Method("OnPlayClick", &PopupTrophies::OnPlayClick);
    t.Method("ChangeShelf", &PopupTrophies::ChangeShelf);
}
