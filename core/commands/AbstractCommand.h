#pragma once

#include "core/commands/ICommand.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Quenda::Core::Commands
{

/// Base of the commands: the Completed event and IsCompleted. Commands are owned by std::shared_ptr
/// (the factories make them so), since a running member keeps its group informed through a weak link.
class AbstractCommand : public ICommand, public std::enable_shared_from_this<AbstractCommand>
{
  public:
    int AddCompleted(CompletedHandler handler) override;
    void RemoveCompleted(int id) override;
    /// False until the command completes, then true for good.
    bool IsCompleted() const { return m_isCompleted.load(); }

  protected:
    /// IsCompleted = true, then raises Completed(this, result); each call raises it again.
    void OnCompleted(bool result);

  private:
    std::mutex m_lock;
    std::vector<std::pair<int, CompletedHandler>> m_completed;
    int m_nextId = 1;
    std::atomic<bool> m_isCompleted{false};
};

} // namespace Quenda::Core::Commands
