/*
 * Switches a star between its lit and unlit objects and pulses its scale. SetOn drives both
 * objects from one flag, so with both set just one is active; AnimateZoom's two appended tweens
 * run in turn, 0.4 s altogether.
 */
#include "screens/hud/AStarView.h"

#include "engine/motion/Sequence.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Transform.h"

void AStarView::SetOn(bool isOn)
{
    if (engine::SceneObject* off = objOff.Get())
        off->SetActive(!isOn);
    if (engine::SceneObject* on = objOn.Get())
        on->SetActive(isOn);
}

void AStarView::AnimateZoom()
{
    engine::Transform* transform = GetTransform();
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::Scale(transform, 1.2f, 0.2f));
    sequence->Append(engine::Tweens::Scale(transform, 1.f, 0.2f));
    sequence->SetTarget(this);
}

void AStarView::RegisterFields(engine::TypeBuilder<AStarView>& t)
{
    t.Field("objOn", &AStarView::objOn);
    t.Field("objOff", &AStarView::objOff);
}
