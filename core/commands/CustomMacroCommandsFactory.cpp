/*
 * Turns a macro-command kind into a new command by delegating to one of two concrete factories
 * held since construction.
 */
#include "core/commands/CustomMacroCommandsFactory.h"

namespace Quenda::Core::Commands
{

CustomMacroCommandsFactory::CustomMacroCommandsFactory(
    std::shared_ptr<SequenceCommand::Factory> sequenceCommandFactory,
    std::shared_ptr<ParallelCommand::Factory> parallelCommandFactory)
    : _sequenceCommandFactory(std::move(sequenceCommandFactory)),
      _parallelCommandFactory(std::move(parallelCommandFactory))
{
}

std::shared_ptr<MacroCommand> CustomMacroCommandsFactory::Create(MacroCommandType type) const
{
    switch (type)
    {
    case MacroCommandType::Sequence:
        // A missing factory gives null, just as an unknown kind does, so callers have one failure
        // result to check.
        return _sequenceCommandFactory ? _sequenceCommandFactory->Create() : nullptr;
    case MacroCommandType::Parallel:
        return _parallelCommandFactory ? _parallelCommandFactory->Create() : nullptr;
    }
    // Reached only by a value outside the enumerators, such as 2 cast to the type.
    return nullptr;
}

} // namespace Quenda::Core::Commands
