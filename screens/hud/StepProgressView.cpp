/*
 * Draws the progress of the current step as a bar, a percentage and stars. SetPercent clamps the
 * value, writes the bar and label, then asks the model controller for the step, which decides the
 * stars to show and the values that light them.
 */
#include "screens/hud/StepProgressView.h"

#include "core/locator/Globals.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <cmath>

namespace
{
void Show(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* o = object.Get())
        o->SetActive(active);
}

bool IsActive(const engine::Ref<engine::SceneObject>& object)
{
    const engine::SceneObject* o = object.Get();
    return o && o->ActiveSelf();
}
} // namespace

std::string StepProgressView::PercentText(float p)
{
    // std::lround rounds halves away from zero, so 0.125 gives "13%". A value of 0.996 reads
    // "100%" although the end star still waits for 1.
    return engine::ToText(static_cast<long long>(std::lround(p * 100.f))) + "%";
}

void StepProgressView::SetPercent(float p)
{
    p = std::clamp(p, 0.f, 1.f);
    if (UIProgressBar* bar = uIProgressBar.Get())
        bar->SetPercent(p);
    if (engine::Text* label = text.Get())
        label->SetText(PercentText(p));

    const Globals* globals = Globals::instance.Get();
    const ModelController* model = globals ? globals->modelController.Get() : nullptr;
    // Without a model controller the first step is assumed, which gives the layout with an end
    // star and no middle star.
    const GameStep step = model ? model->Step() : GameStep::IncreaseSize;
    switch (step)
    {
    case GameStep::IncreaseSize:
    case GameStep::Hammer:
    case GameStep::Polish:
        Show(starView, true);
        // Hidden here because the test step may have left the middle star showing.
        Show(starViewMiddle, false);
        // A hidden bar lights no star, so a bar shown later starts without one.
        if (p >= 1.f && !IsActive(starOn))
            Show(starOn, GetSceneObject()->ActiveSelf());
        else if (p < 1.f && IsActive(starOn))
            Show(starOn, false);
        break;
    case GameStep::Test:
        Show(starView, true);
        Show(starViewMiddle, true);
        // In this step 0.4 lights no star, 0.5 lights the middle one and 1 lights both.
        if (p >= 1.f)
        {
            Show(starOn, true);
            Show(starOnMiddle, true);
        }
        else
        {
            Show(starOn, false);
            Show(starOnMiddle, p >= 0.5f);
        }
        break;
    case GameStep::Paint:
    case GameStep::Pod:
    case GameStep::Review:
        // Only the end star's holder is hidden; the bar and label above have still been updated,
        // and starOn keeps its last state until a step with stars sets it. There is no default
        // case, so a step added to GameStep leaves the stars as they were until it is listed here.
        Show(starView, false);
        break;
    }
}

void StepProgressView::SetActive(bool active)
{
    GetSceneObject()->SetActive(active);
}

void StepProgressView::RegisterFields(engine::TypeBuilder<StepProgressView>& t)
{
    t.Field("uIProgressBar", &StepProgressView::uIProgressBar);
    t.Field("text", &StepProgressView::text);
    t.Field("starOn", &StepProgressView::starOn);
    t.Field("starView", &StepProgressView::starView);
    t.Field("starOnMiddle", &StepProgressView::starOnMiddle);
    t.Field("starViewMiddle", &StepProgressView::starViewMiddle);
}
