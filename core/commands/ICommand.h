#pragma once

#include <functional>
#include <string>

namespace Quenda::Core::Commands
{

/// An asynchronous command: started once, it later reports completion with a success flag.
class ICommand
{
  public:
    /// Completed(command, result).
    using CompletedHandler = std::function<void(ICommand& command, bool result)>;

    virtual ~ICommand() = default;
    /// Subscribes to Completed; returns the id for RemoveCompleted. Safe from any thread.
    virtual int AddCompleted(CompletedHandler handler) = 0;
    /// Unsubscribes; an unknown id is ignored. Safe from any thread.
    virtual void RemoveCompleted(int id) = 0;
    virtual void Execute() = 0;
    /// The command's text in error lines (its type's full name).
    virtual std::string ToString() const = 0;
};

} // namespace Quenda::Core::Commands
