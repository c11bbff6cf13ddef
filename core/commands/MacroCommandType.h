/*
 * Lists the two ways a macro command can run its members.
 */
#pragma once

namespace Quenda::Core::Commands
{

enum class MacroCommandType : int
{
    Sequence = 0,
    Parallel = 1,
};

} // namespace Quenda::Core::Commands
