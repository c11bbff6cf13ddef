/*
 * Takes the launcher scene through two routines. IELoad shows the splash screen, then the loading
 * screen, and starts IEWait, which runs the waiters as one sequence and polls until it is complete
 * and m_isBoostraped is set. Only then is "MainScene" loaded.
 */
#include "core/startup/Launcher.h"

#include "core/commands/CommandsInstaller.h"
#include "engine/core/Console.h"
#include "engine/object/SceneManager.h"
#include "services/analytics/Analytics.h"

using Quenda::Core::Commands::MacroCommandType;

void Launcher::RegisterFields(engine::TypeBuilder<Launcher>& t)
{
    t.Field("m_loadingScreenController", &Launcher::m_loadingScreenController);
    t.Field("m_splashScreenController", &Launcher::m_splashScreenController);
    t.Field("m_useCustomSplashScreen", &Launcher::m_useCustomSplashScreen);
    t.Field("m_waiters", &Launcher::m_waiters);
    t.Field("m_isBoostraped", &Launcher::m_isBoostraped);
    t.Method("OnBoostraped", &Launcher::OnBoostraped);
}

void Launcher::OnCreate()
{
    if (!m_macroCommandsFactory)
        m_macroCommandsFactory = CommandsInstaller::Project().MacroCommandsFactory();
}

void Launcher::OnStart()
{
    StartRoutine(IELoad());
}

void Launcher::OnBoostraped()
{
    m_isBoostraped = true;
}

void Launcher::ActiveSceneChanged(engine::Scene*, engine::Scene&)
{
    if (m_activeSceneChanged)
        engine::SceneManager::RemoveActiveSceneChanged(m_activeSceneChanged);
    m_activeSceneChanged = 0;
    if (LoadingScreenController* loading = m_loadingScreenController.Get())
        loading->DeInitialize();
}

engine::Routine Launcher::IELoad()
{
    SplashScreenController* splash = m_splashScreenController.Get();
    if (m_useCustomSplashScreen && splash)
    {
        splash->Initialize();
        // The reference is read again after each frame because the splash controller may be
        // destroyed during the wait.
        while (m_splashScreenController && m_splashScreenController->IsShow())
            co_await engine::WaitForNextFrame();
        if (SplashScreenController* s = m_splashScreenController.Get())
            s->DeInitialize();
    }
    else if (m_useCustomSplashScreen)
    {
        engine::Console::LogWarning("Launcher: no splash screen is set; showing the loading screen at once");
    }
    if (LoadingScreenController* loading = m_loadingScreenController.Get())
        loading->Initialize();
    // IEWait must follow Initialize, which resets the bar's target to 1 and would overwrite the
    // 0.6 set there.
    co_await engine::WaitForNextFrame();
    StartRoutine(IEWait());
}

engine::Routine Launcher::IEWait()
{
    if (LoadingScreenController* loading = m_loadingScreenController.Get())
        loading->ChangeProgress(0.6f);
    m_sequence =
        m_macroCommandsFactory ? m_macroCommandsFactory->Create(MacroCommandType::Sequence) : nullptr;
    // Without a sequence the routine ends here and "MainScene" is not loaded.
    if (!m_sequence)
    {
        engine::Console::LogError("Launcher: no sequence command; the start-up cannot go on");
        co_return;
    }
    for (Quenda::Core::Waiting::Waiting* waiting : m_waiters)
    {
        if (!engine::IsAlive(waiting))
        {
            engine::Console::LogWarning("Launcher: a start-up waiter is missing and is skipped");
            continue;
        }
        // Injection comes before GetWaiter so the waiter has its dependencies when it builds its
        // command.
        CommandsInstaller::Project().Inject(*waiting);
        m_sequence->Add(waiting->GetWaiter());
    }
    m_sequence->Execute();
    // A failed step completes the sequence too; only completion counts.
    while (!(m_sequence->IsCompleted() && m_isBoostraped))
        co_await engine::WaitForNextFrame();
    // Runs after Bootstraped, which is sent once analytics has reported completion.
    Analytics::OnAppStart();
    if (LoadingScreenController* loading = m_loadingScreenController.Get())
        loading->EndProgress();
    engine::SceneManager::LoadSceneAsync("MainScene");
}
