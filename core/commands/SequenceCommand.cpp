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
    std::shared_ptr<ICommand> command = std::move(_commands.front());
    _commands.pop_front();
    m_current = command;
    const std::weak_ptr<AbstractCommand> weak = weak_from_this();
    const bool owned = !weak.expired();
    SequenceCommand* raw = this;
    auto subscription = std::make_shared<int>(0);
    *subscription = command->AddCompleted([weak, owned, raw, subscription](ICommand& member, bool result) {
        const auto alive = weak.lock();
        if (owned && !alive)
            return;
        raw->OnMemberCompleted(member, *subscription, result);
    });
    command->Execute();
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
    OnCompleted(false);
}

} // namespace Quenda::Core::Commands
