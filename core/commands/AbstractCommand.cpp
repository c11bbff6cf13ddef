#include "core/commands/AbstractCommand.h"

#include <algorithm>

namespace Quenda::Core::Commands
{

int AbstractCommand::AddCompleted(CompletedHandler handler)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const int id = m_nextId++;
    m_completed.emplace_back(id, std::move(handler));
    return id;
}

void AbstractCommand::RemoveCompleted(int id)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::erase_if(m_completed, [id](const auto& entry) { return entry.first == id; });
}

void AbstractCommand::OnCompleted(bool result)
{
    m_isCompleted = true;
    std::vector<std::pair<int, CompletedHandler>> snapshot;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        snapshot = m_completed;
    }
    // The group that listens may be gone by the time a late member reports; keep this alive meanwhile.
    const auto keepAlive = weak_from_this().lock();
    for (const auto& [id, handler] : snapshot)
        if (handler)
            handler(*this, result);
}

} // namespace Quenda::Core::Commands
