/*
 * Connects a group to its members: each member's completion is routed back to the group that
 * started it.
 */
#include "core/commands/MacroCommand.h"

namespace Quenda::Core::Commands
{

// m_owned records whether a shared pointer existed at this moment; later an expired m_weak alone
// could not tell "destroyed" from "never shared".
MacroCommand::MemberLink::MemberLink(MacroCommand& group)
    : m_weak(group.weak_from_this()), m_owned(!m_weak.expired()), m_raw(&group)
{
}

void MacroCommand::MemberLink::Execute(const std::shared_ptr<ICommand>& command) const
{
    // The handler needs its own id, which exists only after AddCompleted returns; the shared int
    // is filled before Execute, so even an immediate completion reads the right id.
    auto subscription = std::make_shared<int>(0);
    *subscription = command->AddCompleted(
        [weak = m_weak, owned = m_owned, raw = m_raw, subscription](ICommand& member, bool result)
        {
            const auto alive = weak.lock();
            if (owned && !alive)
                return;
            raw->OnMemberCompleted(member, *subscription, result);
        });
    command->Execute();
}

} // namespace Quenda::Core::Commands
