#pragma once

#include "core/commands/MacroCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/commands/Waiting.h"
#include "core/startup/LoadingScreenController.h"
#include "core/startup/SplashScreenController.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

#include <memory>
#include <vector>

namespace engine
{
class Scene;
}

/// Drives the launcher scene: splash, loading bar, the start-up waiter sequence, and "MainScene" once
/// both the sequence and Bootstraped are done, whichever comes first.
class Launcher : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<Launcher>& t);

    /// Bootstraped was heard.
    void OnBoostraped();
    /// Unsubscribes from the active-scene notification and closes the loading screen.
    void ActiveSceneChanged(engine::Scene* previous, engine::Scene& next);

    engine::Ref<LoadingScreenController> m_loadingScreenController;
    engine::Ref<SplashScreenController> m_splashScreenController;
    bool m_useCustomSplashScreen = true;
    std::vector<Quenda::Core::Waiting::Waiting*> m_waiters;
    /// Injected from the project's command bindings when the component is created (unless set).
    std::shared_ptr<Quenda::Core::Commands::MacroCommandsFactory> m_macroCommandsFactory;
    bool m_isBoostraped = false;

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    engine::Routine IELoad();
    engine::Routine IEWait();

    std::shared_ptr<Quenda::Core::Commands::MacroCommand> m_sequence;
    int m_activeSceneChanged = 0;
};
