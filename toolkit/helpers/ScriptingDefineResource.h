#pragma once

#include "engine/content/Asset.h"
#include "engine/object/Ref.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Which outside SDKs a build includes, one flag each. Nothing in the running game reads the flags.
class ScriptingDefineResource : public engine::Asset
{
  public:
    bool mobileServices = false;
    bool storeGameServices = false;
    bool analytics = false;
    bool attribution = false;
    bool socialNetwork = false;
    bool gameAnalytics = false;
    bool adNetwork = false;
    bool engineAnalytics = false;
    bool publisherSdk = false;

    /// The cached asset when alive; else the resource "ScriptingDefineResource" loaded and cached
    /// (a failed load is cached too and not retried until the cache is cleared).
    static ScriptingDefineResource* Instance();
    /// Forgets the cached asset (tests).
    static void ClearCache();

    static void RegisterFields(engine::TypeBuilder<ScriptingDefineResource>& t);
};

} // namespace TamselExtra
