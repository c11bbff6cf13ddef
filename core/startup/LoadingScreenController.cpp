/*
 * Animates the loading bar with a routine that runs from Initialize until it is stopped.
 * ChangeProgress only moves the target, IEProgress brings the shown value closer each frame, and
 * SetBar writes it to the optional image.
 */
#include "core/startup/LoadingScreenController.h"

#include "engine/math/MathUtil.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"

void LoadingScreenController::RegisterFields(engine::TypeBuilder<LoadingScreenController>& t)
{
    t.Field("m_progressBar", &LoadingScreenController::m_progressBar);
    t.Field("m_speed", &LoadingScreenController::m_speed);
    t.Field("m_iosIcon", &LoadingScreenController::m_iosIcon);
    t.Field("m_androidIcon", &LoadingScreenController::m_androidIcon);
    t.Field("m_iconImage", &LoadingScreenController::m_iconImage);
    t.Field("m_percentValue", &LoadingScreenController::m_percentValue);
    t.Field("m_oldValue", &LoadingScreenController::m_oldValue);
    t.Field("m_progress", &LoadingScreenController::m_progress);
}

void LoadingScreenController::Initialize()
{
    // The engine has no iOS target, so the iOS icon is never chosen; elsewhere the icon stays as authored.
    if (engine::Application::Platform() == engine::RuntimePlatform::Android && m_iconImage)
        m_iconImage->SetSprite(m_androidIcon);
    GetSceneObject()->SetActive(true);
    SetBar(0);
    m_percentValue = 0;
    m_oldValue = 0;
    m_progress = 1;
    // Ends a routine left from an earlier call, so two never move the bar at once.
    StopRoutine(m_barRoutine);
    m_barRoutine = StartRoutine(IEProgress());
}

void LoadingScreenController::ChangeProgress(float percent)
{
    // After Initialize, 0.6 starts from 0; a following 0.9 jumps to 0.6 and climbs from there.
    m_percentValue = m_oldValue;
    m_oldValue = percent;
    m_progress = percent;
}

void LoadingScreenController::EndProgress()
{
    // Stopped first, or the routine's next frame would overwrite the full bar.
    StopProgress();
    SetBar(1);
}

void LoadingScreenController::DeInitialize()
{
    StopProgress();
    if (engine::IsAlive(GetSceneObject()))
        GetSceneObject()->SetActive(false);
}

void LoadingScreenController::StopProgress()
{
    StopRoutine(m_barRoutine);
    m_barRoutine = {};
}

engine::Routine LoadingScreenController::IEProgress()
{
    while (true)
    {
        // Covers a share of the remaining distance, so the bar slows near its target: at speed 0.5
        // and a 0.02 s frame, 0 moves 0.006 towards 0.6.
        m_percentValue = engine::math::Clamp01(
            engine::math::Lerp(m_percentValue, m_progress, engine::Time::DeltaTime() * m_speed));
        SetBar(m_percentValue);
        co_await engine::WaitForNextFrame();
    }
}

void LoadingScreenController::SetBar(float value)
{
    barValue = value;
    if (engine::UiImage* bar = m_progressBar.Get())
        bar->SetFillAmount(value);
}
