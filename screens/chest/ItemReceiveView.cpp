/*
 * Displays one received item by filling its picture and text and activating its object. Hide only
 * deactivates the object, so the old content stays until the next Show replaces it.
 */
#include "screens/chest/ItemReceiveView.h"

#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"

void ItemReceiveView::Show(engine::Sprite* icon, const std::string& txt)
{
    if (engine::UiImage* picture = image.Get())
        picture->SetSprite(icon);
    GetSceneObject()->SetActive(true);
    if (engine::Text* text = textView.Get())
        text->SetText(txt);
    // Moves the animation on by one frame's time, about 0.017 s at 60 frames per second, after the
    // object has been activated.
    if (engine::Animator* animator = anim.Get())
        animator->Advance(engine::Time::DeltaTime());
}

void ItemReceiveView::Hide()
{
    GetSceneObject()->SetActive(false);
}

void ItemReceiveView::RegisterFields(engine::TypeBuilder<ItemReceiveView>& t)
{
    t.Field("image", &ItemReceiveView::image);
    t.Field("textView", &ItemReceiveView::textView);
    t.Field("anim", &ItemReceiveView::anim);
    t.Method("Hide", &ItemReceiveView::Hide);
}
