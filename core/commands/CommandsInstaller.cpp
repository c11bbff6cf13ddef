#include "core/commands/CommandsInstaller.h"

#include "core/commands/CustomMacroCommandsFactory.h"
#include "core/commands/Waiting.h"

using namespace Quenda::Core::Commands;

void CommandsInstaller::InstallBindings()
{
    // The macro factory is bound first but needs the two group factories, so they are made first.
    m_sequence = std::make_shared<SequenceCommand::Factory>();
    m_parallel = std::make_shared<ParallelCommand::Factory>();
    m_macro = std::make_shared<CustomMacroCommandsFactory>(m_sequence, m_parallel);
    m_action = std::make_shared<custom::ActionCommand::Factory>();
}

void CommandsInstaller::Inject(Quenda::Core::Waiting::Waiting& waiting) const
{
    waiting.InjectCommandFactory(m_action);
}

CommandsInstaller& CommandsInstaller::Project()
{
    static CommandsInstaller installer = []
    {
        CommandsInstaller i;
        i.InstallBindings();
        return i;
    }();
    return installer;
}
