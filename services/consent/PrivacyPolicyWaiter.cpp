#include "services/consent/PrivacyPolicyWaiter.h"

namespace Quenda::Core
{

void PrivacyPolicyWaiter::RegisterFields(engine::TypeBuilder<PrivacyPolicyWaiter>&)
{
}

std::shared_ptr<Commands::AbstractCommand> PrivacyPolicyWaiter::GetWaiter()
{
    if (!m_commandFactory)
        m_commandFactory = std::make_shared<Commands::custom::ActionCommand::Factory>();
    return m_commandFactory->Create([this](Commands::custom::ActionCommand::Done done) { CommandExcecuter(done); });
}

void PrivacyPolicyWaiter::InjectCommandFactory(std::shared_ptr<Commands::custom::ActionCommand::Factory> factory)
{
    m_commandFactory = std::move(factory);
}

void PrivacyPolicyWaiter::CommandExcecuter(Commands::custom::ActionCommand::Done action)
{
    // No consent module in this build yet: no dialog is needed, so consent counts as settled.
    action(true);
}

} // namespace Quenda::Core
