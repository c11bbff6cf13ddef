/*
 * Enters the core's enums, components, assets and start-up entry points into the engine's type
 * registry, each under a text name. Content refers to a type by that text, so the text has to stay
 * the same when a C++ class is renamed or moved. The second template argument names the base the
 * type is registered with.
 */
#include "core/CoreTypes.h"

#include "core/commands/LoadDataConfig.h"
#include "core/commands/Waiting.h"
#include "core/events/EventListener.h"
#include "core/events/EventType.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/FPS.h"
#include "core/startup/Launcher.h"
#include "core/startup/Loading.h"
#include "core/startup/LoadingScreenController.h"
#include "core/startup/SceneLoadingSettings.h"
#include "core/startup/SplashScreenController.h"
#include "core/threading/Executor.h"
#include "core/threading/MainThreadExecutor.h"
#include "core/utils/Logify.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"
#include "services/ads/AdsConsole.h"
#include "services/consent/PrivacyPolicyWaiter.h"
#include "services/remote_config/FirebaseWaiter.h"

namespace core
{

void RegisterCoreTypes()
{
    using engine::TypeRegistry;
    using Velmar::EventType;
    // The names of EventType come from a function kept with the enum, while the two enums below
    // list theirs here, so a member added to one of those needs a line here too.
    TypeRegistry::RegisterEnum<EventType>("EventType", Velmar::EventTypeMembers());
    // Both mode enums have the members Single and Additive; their registered names, one with its
    // class in front and one without, tell them apart.
    TypeRegistry::RegisterEnum<Loading::LoadingMode>(
        "Loading.LoadingMode",
        {{"Single", Loading::LoadingMode::Single}, {"Additive", Loading::LoadingMode::Additive}});
    TypeRegistry::RegisterEnum<SceneLoadingSettings::LoadSceneMode>(
        "LoadSceneMode", {{"Single", SceneLoadingSettings::LoadSceneMode::Single},
                          {"Additive", SceneLoadingSettings::LoadSceneMode::Additive}});

    TypeRegistry::Register<EventListener, engine::Component>("EventListener");
    TypeRegistry::Register<MainThreadExecutor, engine::Component>("MainThreadExecutor");
    TypeRegistry::Register<Executor, engine::Component>("Executor");
    TypeRegistry::Register<Logify, engine::Component>("Logify");
    // The registered name leaves out the namespaces. This type is the base named by the two
    // waiters at the end, and it is registered ahead of them.
    TypeRegistry::Register<Quenda::Core::Waiting::Waiting, engine::Asset>("Waiting");
    TypeRegistry::Register<Quenda::Core::Utils::Meta::Scripts::Loading::LoadDataConfig, engine::Asset>(
        "LoadDataConfig");
    TypeRegistry::Register<Bootstrap, engine::Component>("Bootstrap");
    TypeRegistry::Register<FPS, engine::Component>("FPS");
    TypeRegistry::Register<LoadingScreenController, engine::Component>("LoadingScreenController");
    TypeRegistry::Register<SplashScreenController, engine::Component>("SplashScreenController");
    TypeRegistry::Register<Launcher, engine::Component>("Launcher");
    // Registered without a base: to the registry it is neither a component nor an asset.
    TypeRegistry::Register<SceneLoadingSettings>("SceneLoadingSettings");
    TypeRegistry::Register<Loading, engine::Component>("Loading");

    // Start-up entry points of the services, until the services keep a registration list of their own.
    TypeRegistry::Register<AdsConsole, engine::Component>("AdsConsole");
    // The waiters name Waiting as their base instead of engine::Asset, which ties them to the
    // registered Waiting type.
    TypeRegistry::Register<Quenda::Core::PrivacyPolicyWaiter, Quenda::Core::Waiting::Waiting>(
        "PrivacyPolicyWaiter");
    TypeRegistry::Register<FirebaseWaiter, Quenda::Core::Waiting::Waiting>("FirebaseWaiter");
}

} // namespace core
