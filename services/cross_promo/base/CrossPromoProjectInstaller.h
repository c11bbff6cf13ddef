#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "services/cross_promo/CrossPromoInstaller.h"
#include "services/cross_promo/CrossPromoScheduler.h"

#include <memory>

namespace CrosspromoBase
{

/// The game's cross-promotion installer, a component of the main scene. The container it builds lives
/// for the process (made when the first main scene loads, after consent; a reset of the frame loop, which
/// only tests do, ends it); every new main scene's views are bound to it again, so fetches, downloads
/// and counters survive level reloads.
class CrossPromoProjectInstaller : public engine::Component
{
  public:
    /// The resource the configuration is loaded from.
    static constexpr const char* ConfigResource = "CrossPromoConfig";

    /// The process's container; null before the first main scene.
    static std::shared_ptr<Tobrin::CrossPromo::CrossPromoContainer> Container();
    /// The dormant scheduler bound after the library's bindings; null before the first main scene.
    static std::shared_ptr<Modules::Rooms::Scripts::View::CrossPromoScheduler> Scheduler();
    /// Builds the container now when there is none; binds every banner view of the loaded scenes.
    static void InstallAndBind();
    /// Options for the next container (tests aim the client at a loopback server).
    static void SetOptionsForTests(Tobrin::CrossPromo::CrossPromoInstallOptions options);
    /// Drops the container and the test options.
    static void ResetForTests();
    /// The configuration as the game loads it: the resource, with its remote values when the
    /// remote-configuration manager is ready; null (logged) when it is missing.
    static std::shared_ptr<const Tobrin::CrossPromo::Configuration::ICrossPromoConfig> LoadConfig();

    static void RegisterFields(engine::TypeBuilder<CrossPromoProjectInstaller>& t);

  protected:
    void OnStart() override;
};

} // namespace CrosspromoBase
