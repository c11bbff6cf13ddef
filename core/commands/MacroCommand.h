#pragma once

#include "core/commands/AbstractCommand.h"

#include <memory>

namespace Quenda::Core::Commands
{

/// A command made of member commands.
class MacroCommand : public AbstractCommand
{
public:
    virtual void Add(std::shared_ptr<ICommand> command) = 0;
};

} // namespace Quenda::Core::Commands
