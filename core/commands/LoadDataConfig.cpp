/*
 * Registers the asset's module name under a string key, so that code working from type information
 * can reach the field.
 */
#include "core/commands/LoadDataConfig.h"

#include <stdexcept>

namespace Quenda::Core::Utils::Meta::Scripts::Loading
{

void LoadDataConfig::RegisterFields(engine::TypeBuilder<LoadDataConfig>& t)
{
    t.Field("moduleName", &LoadDataConfig::moduleName);
}

std::shared_ptr<Commands::AbstractCommand> LoadDataConfig::GetRunnable()
{
    throw std::logic_error("LoadDataConfig.GetRunnable is not implemented");
}

} // namespace Quenda::Core::Utils::Meta::Scripts::Loading
