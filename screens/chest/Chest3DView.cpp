/*
 * Puts a chest on a filmed 3D stage, routes the stage's texture to a raw image and plays the
 * opening on request. Show stores the new chest in instance, Open acts on that reference, and Hide
 * clears it together with the stage.
 */
#include "screens/chest/Chest3DView.h"

#include "core/locator/Globals.h"
#include "engine/core/Console.h"
#include "engine/time/Routine.h"

#include <utility>

void Chest3DView::Show()
{
    Place3DToUiArea* area = place3DToUiArea.Get();
    if (!area)
    {
        engine::Console::LogWarning("Chest3DView: no stage to show the chest on");
        return;
    }
    engine::SceneObject* shown = area->ShowObject(chestTemplate);
    // Stays null when the template gives no object or has no ChestView; Open then skips the
    // animation but still runs its action.
    instance = shown ? shown->GetComponent<ChestView>() : nullptr;
    if (engine::RawImage* image = rawImage.Get())
        image->SetTexture(area->RenderTexture());
}

void Chest3DView::Hide()
{
    if (Place3DToUiArea* area = place3DToUiArea.Get())
        area->Hide();
    instance = nullptr;
}

void Chest3DView::Open(std::function<void()> action)
{
    if (ChestView* chest = instance.Get())
        chest->Open();
    if (!action)
        return;
    // With a 2 second clip the action waits 2 seconds; with no clip the wait is 0.
    const engine::AnimationClipAsset* opening = clip.Get();
    const float seconds = opening && opening->Clip() ? opening->Clip()->Length() : 0.f;
    // The wait is handed to Globals, not started on this view. Without Globals the action runs
    // immediately, before Open returns.
    if (Globals* globals = Globals::instance.Get())
        globals->Invoke(engine::WaitForSeconds(seconds), std::move(action));
    else
        action();
}

void Chest3DView::RegisterFields(engine::TypeBuilder<Chest3DView>& t)
{
    t.Field("place3DToUiArea", &Chest3DView::place3DToUiArea);
    t.Field("chestTemplate", &Chest3DView::chestTemplate);
    t.Field("clip", &Chest3DView::clip);
    t.Field("instance", &Chest3DView::instance);
    t.Field("rawImage", &Chest3DView::rawImage);
    t.Method("Show", &Chest3DView::Show);
    t.Method("Hide", &Chest3DView::Hide);
}
