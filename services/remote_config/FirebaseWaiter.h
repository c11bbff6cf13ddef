#pragma once

#include "core/commands/ActionCommand.h"
#include "core/commands/Waiting.h"
#include "engine/content/TypeBuilder.h"
#include "services/remote_config/Disposable.h"

#include <memory>
#include <vector>

/// Start-up step that holds the launcher until the first remote-configuration fetch was tried or
/// m_timeout seconds of unscaled time passed, then runs the overlay once (a time-out when the fetch was
/// not tried or faulted). With remote configuration off it completes at once.
class FirebaseWaiter : public Quenda::Core::Waiting::Waiting
{
  public:
    static void RegisterFields(engine::TypeBuilder<FirebaseWaiter>& t);

    ~FirebaseWaiter() override;

    std::shared_ptr<Quenda::Core::Commands::AbstractCommand> GetWaiter() override;
    void InjectCommandFactory(
        std::shared_ptr<Quenda::Core::Commands::custom::ActionCommand::Factory> factory) override;
    /// Always completes with true.
    void CommandExcecuter(Quenda::Core::Commands::custom::ActionCommand::Done done);

    float m_timeout = 10.0f;

  private:
    void DisposeSubscribers();

    std::shared_ptr<Quenda::Core::Commands::custom::ActionCommand::Factory> m_commandFactory;
    /// The subscriptions of a running wait: the next change of IsFetchTried and the timer.
    std::vector<Disposable> m_subscribers;
};
