#pragma once

#include "core/commands/AbstractCommand.h"
#include "core/commands/ActionCommand.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

#include <memory>

namespace Quenda::Core::Waiting
{

/// A configuration asset that yields one start-up command.
class Waiting : public engine::Asset
{
  public:
    static void RegisterFields(engine::TypeBuilder<Waiting>& t);

    /// The start-up command of this step.
    virtual std::shared_ptr<Commands::AbstractCommand> GetWaiter() = 0;
    /// Fills the injected fields: the factory of action commands. Waiters without one ignore it.
    virtual void InjectCommandFactory(std::shared_ptr<Commands::custom::ActionCommand::Factory> factory);
};

} // namespace Quenda::Core::Waiting
