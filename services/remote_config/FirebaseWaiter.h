#pragma once

#include "core/commands/ActionCommand.h"
#include "core/commands/Waiting.h"
#include "engine/content/TypeBuilder.h"

#include <memory>

/// Start-up step that holds the launcher until the first remote-configuration fetch was tried or
/// m_timeout seconds passed.
class FirebaseWaiter : public Quenda::Core::Waiting::Waiting
{
  public:
    static void RegisterFields(engine::TypeBuilder<FirebaseWaiter>& t);

    std::shared_ptr<Quenda::Core::Commands::AbstractCommand> GetWaiter() override;
    void InjectCommandFactory(
        std::shared_ptr<Quenda::Core::Commands::custom::ActionCommand::Factory> factory) override;
    /// Always completes with true.
    void CommandExcecuter(Quenda::Core::Commands::custom::ActionCommand::Done done);

    float m_timeout = 10.0f;

  private:
    std::shared_ptr<Quenda::Core::Commands::custom::ActionCommand::Factory> m_commandFactory;
};
