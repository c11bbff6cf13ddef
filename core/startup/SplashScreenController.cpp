#include "core/startup/SplashScreenController.h"

#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"

void SplashScreenController::RegisterFields(engine::TypeBuilder<SplashScreenController>& t)
{
    t.Field("m_screenTime", &SplashScreenController::m_screenTime);
    t.Method("OnSplashFinished", &SplashScreenController::OnSplashFinished);
}

void SplashScreenController::Initialize()
{
    GetSceneObject()->SetActive(true);
    shownFor = 0;
    finished = false;
    m_routine = StartRoutine(IEShow());
}

void SplashScreenController::DeInitialize()
{
    if (m_routine)
        StopRoutine(m_routine);
    m_routine = {};
    GetSceneObject()->SetActive(false);
}

void SplashScreenController::OnSplashFinished()
{
    finished = true;
}

bool SplashScreenController::AtDefaultState() const
{
    // A one-second animation at speed 1 / m_screenTime lasts m_screenTime seconds.
    return finished || shownFor >= m_screenTime;
}

engine::Routine SplashScreenController::IEShow()
{
    co_await engine::WaitForNextFrame();
    while (true)
    {
        if (AtDefaultState())
        {
            m_routine = {};
            co_return;
        }
        shownFor += engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
}
