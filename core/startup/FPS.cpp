/*
 * Shows or hides its scene object and, on each update, turns a smoothed frame time into whole
 * frames per second.
 */
#include "core/startup/FPS.h"

#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>

void FPS::RegisterFields(engine::TypeBuilder<FPS>& t)
{
    t.Method("Show", &FPS::Show);
    t.Method("Hide", &FPS::Hide);
    t.Method("Toggle", &FPS::Toggle);
}

void FPS::Show()
{
    GetSceneObject()->SetActive(true);
}

void FPS::Hide()
{
    GetSceneObject()->SetActive(false);
}

void FPS::Toggle()
{
    GetSceneObject()->SetActive(!GetSceneObject()->ActiveSelf());
}

void FPS::OnUpdate()
{
    // Moves a tenth of the way to the newest frame time. Steady 0.02 s frames give 0.002, 0.0038
    // and so on towards 0.02, shown as 50.
    deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
    if (deltaTime > 0)
        text = engine::ToText(static_cast<long long>(std::lround(1.0f / deltaTime)));
}
