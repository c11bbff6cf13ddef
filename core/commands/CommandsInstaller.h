#pragma once

#include "core/commands/ActionCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/commands/ParallelCommand.h"
#include "core/commands/SequenceCommand.h"

#include <memory>

namespace Quenda::Core::Waiting
{
class Waiting;
}

/// The project's bindings of the command library: the macro-command factory, the sequence and parallel
/// factories and the action-command factory, handed to the launcher and to the waiter assets.
class CommandsInstaller
{
  public:
    /// Binds, in this order: the macro-command factory (served by CustomMacroCommandsFactory), the
    /// sequence factory, the parallel factory, the action-command factory.
    void InstallBindings();

    std::shared_ptr<Quenda::Core::Commands::MacroCommandsFactory> MacroCommandsFactory() const
    {
        return m_macro;
    }
    std::shared_ptr<Quenda::Core::Commands::SequenceCommand::Factory> SequenceFactory() const
    {
        return m_sequence;
    }
    std::shared_ptr<Quenda::Core::Commands::ParallelCommand::Factory> ParallelFactory() const
    {
        return m_parallel;
    }
    std::shared_ptr<Quenda::Core::Commands::custom::ActionCommand::Factory> ActionCommandFactory() const
    {
        return m_action;
    }
    /// Fills a waiter asset's injected fields.
    void Inject(Quenda::Core::Waiting::Waiting& waiting) const;

    /// The project-wide container, installed on first use.
    static CommandsInstaller& Project();

  private:
    std::shared_ptr<Quenda::Core::Commands::MacroCommandsFactory> m_macro;
    std::shared_ptr<Quenda::Core::Commands::SequenceCommand::Factory> m_sequence;
    std::shared_ptr<Quenda::Core::Commands::ParallelCommand::Factory> m_parallel;
    std::shared_ptr<Quenda::Core::Commands::custom::ActionCommand::Factory> m_action;
};
