/*
 * Lets callers obtain sequence or parallel groups through the general factory interface, without
 * knowing the concrete classes. The object shares ownership of the factories it is built from and
 * picks one for each request.
 */
#pragma once

#include "core/commands/MacroCommandsFactory.h"
#include "core/commands/ParallelCommand.h"
#include "core/commands/SequenceCommand.h"

#include <memory>

namespace Quenda::Core::Commands
{

class CustomMacroCommandsFactory : public MacroCommandsFactory
{
  public:
    CustomMacroCommandsFactory(std::shared_ptr<SequenceCommand::Factory> sequenceCommandFactory,
                               std::shared_ptr<ParallelCommand::Factory> parallelCommandFactory);

    std::shared_ptr<MacroCommand> Create(MacroCommandType type) const override;

  private:
    // Either pointer may be null; Create then returns null for that kind.
    std::shared_ptr<SequenceCommand::Factory> _sequenceCommandFactory;
    std::shared_ptr<ParallelCommand::Factory> _parallelCommandFactory;
};

} // namespace Quenda::Core::Commands
