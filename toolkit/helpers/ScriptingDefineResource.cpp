/*
 * Finds one settings asset by its resource name and shares it through a function-local cache.
 * Instance answers from the cache when it can and otherwise loads; ClearCache resets both the
 * reference and the memory of an earlier attempt, so the next call loads again.
 */
#include "toolkit/helpers/ScriptingDefineResource.h"

#include "engine/content/Resources.h"
#include "engine/content/TypeBuilder.h"

namespace TamselExtra
{
namespace
{
struct Cache
{
    engine::Ref<ScriptingDefineResource> instance;
    // Tells a load that failed from one that was never attempted, since the reference is empty in
    // both cases.
    bool tried = false;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}
} // namespace

void ScriptingDefineResource::RegisterFields(engine::TypeBuilder<ScriptingDefineResource>& t)
{
    t.Field("mobileServices", &ScriptingDefineResource::mobileServices);
    t.Field("storeGameServices", &ScriptingDefineResource::storeGameServices);
    t.Field("analytics", &ScriptingDefineResource::analytics);
    t.Field("attribution", &ScriptingDefineResource::attribution);
    t.Field("socialNetwork", &ScriptingDefineResource::socialNetwork);
    t.Field("gameAnalytics", &ScriptingDefineResource::gameAnalytics);
    t.Field("adNetwork", &ScriptingDefineResource::adNetwork);
    t.Field("engineAnalytics", &ScriptingDefineResource::engineAnalytics);
    t.Field("publisherSdk", &ScriptingDefineResource::publisherSdk);
}

ScriptingDefineResource* ScriptingDefineResource::Instance()
{
    Cache& c = TheCache();
    // An asset that was loaded but is no longer alive gives null here while its id stays non-zero,
    // so it gets past the next check and is loaded again.
    if (ScriptingDefineResource* alive = c.instance.Get())
        return alive;
    // A missing asset stays missing: the failed load is remembered like the found one.
    if (c.tried && c.instance.Id() == 0)
        return nullptr;
    c.tried = true;
    c.instance = engine::Resources::Load<ScriptingDefineResource>("ScriptingDefineResource");
    return c.instance.Get();
}

void ScriptingDefineResource::ClearCache()
{
    TheCache() = Cache{};
}

} // namespace TamselExtra
