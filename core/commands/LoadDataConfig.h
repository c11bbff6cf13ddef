#pragma once

#include "core/commands/AbstractCommand.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

#include <memory>
#include <string>

namespace Quenda::Core::Utils::Meta::Scripts::Loading
{

/// A placeholder configuration asset of a data-loading step; nothing runs it.
class LoadDataConfig : public engine::Asset
{
  public:
    static void RegisterFields(engine::TypeBuilder<LoadDataConfig>& t);

    const std::string& ModuleName() const { return moduleName; }
    /// Throws std::logic_error: the step has no implementation.
    std::shared_ptr<Commands::AbstractCommand> GetRunnable();

    std::string moduleName;
};

} // namespace Quenda::Core::Utils::Meta::Scripts::Loading
