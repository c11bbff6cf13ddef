#pragma once

#include "core/commands/MacroCommand.h"

#include <memory>
#include <vector>

namespace Quenda::Core::Commands
{

/// Starts all members at once; fails at each failed member, succeeds when every member succeeded.
class ParallelCommand : public MacroCommand
{
  public:
    class Factory
    {
      public:
        std::shared_ptr<ParallelCommand> Create() const;
    };

    /// Appends to the list.
    void Add(std::shared_ptr<ICommand> command) override;
    void Execute() override;
    std::string ToString() const override { return "Quenda.Core.Commands.ParallelCommand"; }

  private:
    void OnMemberCompleted(ICommand& command, int subscription, bool result) override;

    std::vector<std::shared_ptr<ICommand>> _commands;
};

} // namespace Quenda::Core::Commands
