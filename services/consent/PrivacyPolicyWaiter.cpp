/*
 * Turns the consent state into a start-up command that completes with true. The command finishes
 * at once when there is no consent root or when consent was already accepted. Otherwise it waits
 * for the controller's answer and, if the dialog is needed, for the acceptance notice.
 */
#include "services/consent/PrivacyPolicyWaiter.h"

#include "engine/core/Console.h"
#include "services/consent/GdprController.h"
#include "services/consent/GdprRoot.h"

namespace Quenda::Core
{

void PrivacyPolicyWaiter::RegisterFields(engine::TypeBuilder<PrivacyPolicyWaiter>&) {}

std::shared_ptr<Commands::AbstractCommand> PrivacyPolicyWaiter::GetWaiter()
{
    // A default factory is made on first use unless one was injected before.
    if (!m_commandFactory)
        m_commandFactory = std::make_shared<Commands::custom::ActionCommand::Factory>();
    // The command captures this, so the waiter must still exist when the command runs. The later
    // continuations copy only the done callback and no longer need the waiter.
    return m_commandFactory->Create([this](Commands::custom::ActionCommand::Done done)
                                    { CommandExcecuter(done); });
}

void PrivacyPolicyWaiter::InjectCommandFactory(
    std::shared_ptr<Commands::custom::ActionCommand::Factory> factory)
{
    m_commandFactory = std::move(factory);
}

void PrivacyPolicyWaiter::CommandExcecuter(Commands::custom::ActionCommand::Done action)
{
    GDPR::GdprRoot* root = GDPR::GdprRoot::Instance.Get();
    GDPR::GdprController* controller = root ? root->GdprController() : nullptr;
    if (!controller)
    {
        // Without the consent root nothing would ever complete the start-up; say so and go on.
        engine::Console::LogError(
            "PrivacyPolicyWaiter: no consent root in the scene; consent counts as settled");
        action(true);
        return;
    }
    // Tested before waiting for a notice, because an acceptance that has already happened would
    // not be announced again.
    if (controller->SettingsAvailable())
    {
        action(true);
        return;
    }
    controller->ShowGdprDialog().ContinueWith(
        [action](bool showDialog)
        {
            // False means no dialog opens, so no confirmation would follow to complete the step.
            if (!showDialog)
            {
                action(true);
                return;
            }
            // Kept for the process: the notice comes once, when the player confirms the dialog.
            GDPR::GdprController::PrivacyPolicyAccepted().Add([action] { action(true); });
        });
}

} // namespace Quenda::Core
