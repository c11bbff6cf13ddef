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

  protected:
    /// Hears a member's completion; `subscription` is the group's handler id on that member.
    virtual void OnMemberCompleted(ICommand& command, int subscription, bool result) = 0;

    /// The group as its members' completion handlers see it. A group held by a std::shared_ptr when the
    /// link is made is no longer told once that pointer is gone; any other group must outlive its members.
    class MemberLink
    {
      public:
        explicit MemberLink(MacroCommand& group);
        /// Subscribes the group's OnMemberCompleted to `command`'s completion, then runs `command`.
        void Execute(const std::shared_ptr<ICommand>& command) const;

      private:
        std::weak_ptr<AbstractCommand> m_weak;
        bool m_owned;
        MacroCommand* m_raw;
    };
};

} // namespace Quenda::Core::Commands
