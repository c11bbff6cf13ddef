#include "core/commands/ActionCommand.h"

namespace Quenda::Core::Commands::custom
{

std::shared_ptr<ActionCommand> ActionCommand::Factory::Create(Action action) const
{
    return std::make_shared<ActionCommand>(std::move(action));
}

void ActionCommand::Execute()
{
    if (!m_action)
        return;
    // done keeps the command alive, as the operation may answer long after the caller let go.
    std::shared_ptr<AbstractCommand> self = weak_from_this().lock();
    ActionCommand* raw = this;
    m_action([self, raw](bool result) { raw->OnCompleted(result); });
}

} // namespace Quenda::Core::Commands::custom
