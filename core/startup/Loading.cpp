/*
 * Registers the step's settings and decides whether its command is handed out.
 */
#include "core/startup/Loading.h"

void Loading::RegisterFields(engine::TypeBuilder<Loading>& t)
{
    t.Field("_loadOnStart", &Loading::_loadOnStart);
    t.Field("_name", &Loading::_name);
    t.Field("_loadingMode", &Loading::_loadingMode);
    t.Field("_scenes", &Loading::_scenes);
}

std::shared_ptr<Quenda::Core::Commands::AbstractCommand> Loading::GetLoader(bool onStart)
{
    // A request with onStart false ignores _loadOnStart.
    if (onStart && !_loadOnStart)
        return nullptr;
    return GetRunnable();
}
