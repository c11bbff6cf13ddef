#pragma once

#include "core/commands/MacroCommand.h"

#include <deque>
#include <memory>

namespace Quenda::Core::Commands
{

/// Runs its members one after another, stopping at the first failure.
class SequenceCommand : public MacroCommand
{
  public:
    class Factory
    {
      public:
        std::shared_ptr<SequenceCommand> Create() const;
    };

    /// Appends to the queue.
    void Add(std::shared_ptr<ICommand> command) override;
    /// Runs the queue; a member completing inside its own Execute starts the next one at once.
    void Execute() override;
    std::string ToString() const override { return "Quenda.Core.Commands.SequenceCommand"; }

  private:
    void RunNext();
    void OnMemberCompleted(ICommand& command, int subscription, bool result) override;

    std::deque<std::shared_ptr<ICommand>> _commands;
    std::shared_ptr<ICommand> m_current;
};

} // namespace Quenda::Core::Commands
