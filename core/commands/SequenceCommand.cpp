/*
 * Runs queued commands one at a time. RunNext takes the head and starts it; its completion comes
 * back through OnMemberCompleted, which either calls RunNext again or ends the group with a
 * failure. An empty queue counts as success.
 */
#include "core/commands/SequenceCommand.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"

namespace Quenda::Core::Commands
{

std::shared_ptr<SequenceCommand> SequenceCommand::Factory::Create() const
{
    return std::make_shared<SequenceCommand>();
}

void SequenceCommand::Add(std::shared_ptr<ICommand> command)
{
    _commands.push_back(std::move(command));
}

void SequenceCommand::Execute()
{
    RunNext();
}

void SequenceCommand::RunNext()
{
    if (_commands.empty())
    {
        m_current.reset();
        OnCompleted(true);
        return;
    }
    // Taken off the queue before it starts, because a member that completes inside Execute
    // re-enters RunNext, which must find the next one at the head.
    std::shared_ptr<ICommand> command = std::move(_commands.front());
    _commands.pop_front();
    // Keeps a member alive that is still running after this returns; the local pointer covers one
    // whose completion replaces m_current during Execute.
    m_current = command;
    MemberLink(*this).Execute(command);
}

void SequenceCommand::OnMemberCompleted(ICommand& command, int subscription, bool result)
{
    command.RemoveCompleted(subscription);
    if (result)
    {
        RunNext();
        return;
    }
    engine::Console::LogError(
        engine::Format("Error on execute command {0}. Sequence command failed.", command.ToString()));
    // Members behind the failed one stay queued and are not started here.
    OnCompleted(false);
}

} // namespace Quenda::Core::Commands
