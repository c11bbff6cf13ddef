#include "core/commands/ParallelCommand.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <algorithm>

namespace Quenda::Core::Commands
{

std::shared_ptr<ParallelCommand> ParallelCommand::Factory::Create() const
{
    return std::make_shared<ParallelCommand>();
}

void ParallelCommand::Add(std::shared_ptr<ICommand> command)
{
    _commands.push_back(std::move(command));
}

void ParallelCommand::Execute()
{
    if (_commands.empty())
    {
        OnCompleted(true);
        return;
    }
    // One link for the whole walk: a member that completes at once may end the group's life.
    const MemberLink link(*this);
    const std::vector<std::shared_ptr<ICommand>> copy = _commands;
    for (const auto& command : copy)
        link.Execute(command);
}

void ParallelCommand::OnMemberCompleted(ICommand& command, int subscription, bool result)
{
    command.RemoveCompleted(subscription);
    if (!result)
    {
        // The failed member stays listed, so the group can no longer succeed.
        engine::Console::LogError(
            engine::Format("Error on execute command {0}. Parallel command failed.", command.ToString()));
        OnCompleted(false);
        return;
    }
    std::erase_if(_commands, [&command](const std::shared_ptr<ICommand>& c) { return c.get() == &command; });
    if (_commands.empty())
        OnCompleted(true);
}

} // namespace Quenda::Core::Commands
