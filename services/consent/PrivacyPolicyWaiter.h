#pragma once

#include "core/commands/ActionCommand.h"
#include "core/commands/Waiting.h"
#include "engine/content/TypeBuilder.h"

#include <memory>

namespace Quenda::Core
{

/// Start-up step that holds the launcher until the privacy policy is settled.
class PrivacyPolicyWaiter : public Waiting::Waiting
{
  public:
    static void RegisterFields(engine::TypeBuilder<PrivacyPolicyWaiter>& t);

    std::shared_ptr<Commands::AbstractCommand> GetWaiter() override;
    void InjectCommandFactory(std::shared_ptr<Commands::custom::ActionCommand::Factory> factory) override;
    /// Completes with true once consent is settled.
    void CommandExcecuter(Commands::custom::ActionCommand::Done action);

  private:
    std::shared_ptr<Commands::custom::ActionCommand::Factory> m_commandFactory;
};

} // namespace Quenda::Core
