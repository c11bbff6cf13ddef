#pragma once

#include "core/commands/MacroCommand.h"
#include "core/commands/MacroCommandType.h"

#include <memory>

namespace Quenda::Core::Commands
{

/// Makes a macro command of a kind.
class MacroCommandsFactory
{
  public:
    virtual ~MacroCommandsFactory() = default;
    /// A new command of the kind, or null for a value that names no kind.
    virtual std::shared_ptr<MacroCommand> Create(MacroCommandType type) const = 0;
};

} // namespace Quenda::Core::Commands
