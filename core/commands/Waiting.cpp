/*
 * Gives waiter assets their defaults: no registered fields, and an injected factory that is
 * ignored.
 */
#include "core/commands/Waiting.h"

namespace Quenda::Core::Waiting
{

void Waiting::RegisterFields(engine::TypeBuilder<Waiting>&) {}

void Waiting::InjectCommandFactory(std::shared_ptr<Commands::custom::ActionCommand::Factory>) {}

} // namespace Quenda::Core::Waiting
