#pragma once

#include "core/commands/AbstractCommand.h"

#include <functional>
#include <memory>

namespace Quenda::Core::Commands::custom
{

/// Wraps a callback-style operation: Execute calls the action with a `done(result)` callable.
class ActionCommand : public AbstractCommand
{
  public:
    using Done = std::function<void(bool result)>;
    using Action = std::function<void(Done done)>;

    /// Makes new action commands.
    class Factory
    {
      public:
        std::shared_ptr<ActionCommand> Create(Action action) const;
    };

    explicit ActionCommand(Action action) : m_action(std::move(action)) {}

    /// Calls the action; each done(result) completes the command (again). Without an action nothing
    /// happens and the command never completes.
    void Execute() override;
    std::string ToString() const override { return "Quenda.Core.Commands.custom.ActionCommand"; }

  private:
    Action m_action;
};

} // namespace Quenda::Core::Commands::custom
