#include "services/remote_config/FirebaseWaiter.h"

using Quenda::Core::Commands::custom::ActionCommand;

void FirebaseWaiter::RegisterFields(engine::TypeBuilder<FirebaseWaiter>& t)
{
    t.Field("m_timeout", &FirebaseWaiter::m_timeout);
}

std::shared_ptr<Quenda::Core::Commands::AbstractCommand> FirebaseWaiter::GetWaiter()
{
    if (!m_commandFactory)
        m_commandFactory = std::make_shared<ActionCommand::Factory>();
    return m_commandFactory->Create([this](ActionCommand::Done done) { CommandExcecuter(done); });
}

void FirebaseWaiter::InjectCommandFactory(std::shared_ptr<ActionCommand::Factory> factory)
{
    m_commandFactory = std::move(factory);
}

void FirebaseWaiter::CommandExcecuter(ActionCommand::Done done)
{
    // No remote-configuration manager in this build yet: remote configuration counts as disabled.
    done(true);
}
