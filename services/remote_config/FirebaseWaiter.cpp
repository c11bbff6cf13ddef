/*
 * Turns the wait for the first fetch into a command. GetWaiter wraps CommandExcecuter, which
 * either finishes at once or leaves two subscriptions, a flag change and a timer, sharing one
 * finish closure. That closure runs the overlay before it calls done, so whatever follows the
 * command finds the remote values in place.
 */
#include "services/remote_config/FirebaseWaiter.h"

#include "engine/object/Ref.h"
#include "services/remote_config/FirebaseManager.h"
#include "services/remote_config/UnscaledTimer.h"

using Quenda::Core::Commands::custom::ActionCommand;

void FirebaseWaiter::RegisterFields(engine::TypeBuilder<FirebaseWaiter>& t)
{
    t.Field("m_timeout", &FirebaseWaiter::m_timeout);
}

// The pending callbacks hold a bare this pointer, so they have to be cancelled before the object
// goes.
FirebaseWaiter::~FirebaseWaiter()
{
    DisposeSubscribers();
}

std::shared_ptr<Quenda::Core::Commands::AbstractCommand> FirebaseWaiter::GetWaiter()
{
    if (!m_commandFactory)
        m_commandFactory = std::make_shared<ActionCommand::Factory>();
    return m_commandFactory->Create([this](ActionCommand::Done done) { CommandExcecuter(done); });
}

void FirebaseWaiter::InjectCommandFactory(std::shared_ptr<ActionCommand::Factory> factory)
{
    m_commandFactory = std::move(factory);
}

void FirebaseWaiter::CommandExcecuter(ActionCommand::Done done)
{
    FirebaseManager* manager = FirebaseManager::Instance();
    // Without a manager nothing can be fetched: as with remote configuration switched off.
    if (!manager || !manager->IsRemoteConfigEnable())
    {
        done(true);
        return;
    }
    if (manager->IsFetchTried().Value())
    {
        manager->UpdateConfigs(!manager->IsFetched().Value());
        done(true);
        return;
    }
    DisposeSubscribers();
    const engine::Ref<FirebaseManager> ref(manager);
    // Whichever comes first ends both; the other never fires.
    const auto finish = [this, ref, done](bool timedOut)
    {
        DisposeSubscribers();
        // The manager may be gone by now; the overlay is then skipped, but done still has to run
        // or the command would not complete.
        if (FirebaseManager* m = ref.Get())
            m->UpdateConfigs(timedOut || !m->IsFetched().Value());
        done(true);
    };
    m_subscribers.push_back(manager->IsFetchTried().SubscribeToChanges([finish](bool) { finish(false); }));
    m_subscribers.push_back(UnscaledTimer::Start(m_timeout, [finish] { finish(true); }));
}

void FirebaseWaiter::DisposeSubscribers()
{
    // The list is taken out first so that a nested call finds nothing to dispose again.
    std::vector<Disposable> subscribers = std::move(m_subscribers);
    m_subscribers.clear();
    for (Disposable& subscriber : subscribers)
        subscriber.Dispose();
}
