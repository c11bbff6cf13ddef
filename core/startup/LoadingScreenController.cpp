#include "core/startup/LoadingScreenController.h"

#include "engine/math/MathUtil.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"

void LoadingScreenController::RegisterFields(engine::TypeBuilder<LoadingScreenController>& t)
{
    t.Field("m_speed", &LoadingScreenController::m_speed);
    t.Field("m_percentValue", &LoadingScreenController::m_percentValue);
    t.Field("m_oldValue", &LoadingScreenController::m_oldValue);
    t.Field("m_progress", &LoadingScreenController::m_progress);
}

void LoadingScreenController::Initialize()
{
    GetSceneObject()->SetActive(true);
    barValue = 0;
    m_percentValue = 0;
    m_oldValue = 0;
    m_progress = 1;
    StopRoutine(m_barRoutine);
    m_barRoutine = StartRoutine(IEProgress());
}

void LoadingScreenController::ChangeProgress(float percent)
{
    m_percentValue = m_oldValue;
    m_oldValue = percent;
    m_progress = percent;
}

void LoadingScreenController::EndProgress()
{
    StopProgress();
    barValue = 1;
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
        m_percentValue =
            engine::math::Clamp01(engine::math::Lerp(m_percentValue, m_progress, engine::Time::DeltaTime() * m_speed));
        barValue = m_percentValue;
        co_await engine::WaitForNextFrame();
    }
}
