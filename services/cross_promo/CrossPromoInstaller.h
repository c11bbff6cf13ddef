/*
 * Builds the library's object graph by hand: Install creates the shared instances in dependency
 * order and stores them in one container. Views then reach their models through the binder and the
 * controller factory, which looks a model up by placement and makes it on first use. The functions
 * stored in the container point back to it weakly, so the container has to be kept alive for as
 * long as controllers and models are being created.
 */
#pragma once

#include "engine/net/HttpClient.h"
#include "services/cross_promo/CrossPromoAnalytics.h"
#include "services/cross_promo/CrossPromoCacheController.h"
#include "services/cross_promo/CrossPromoCacheStorage.h"
#include "services/cross_promo/CrossPromoConfig.h"
#include "services/cross_promo/CrossPromoController.h"
#include "services/cross_promo/CrossPromoDependencyBinder.h"
#include "services/cross_promo/CrossPromoFeatureProcessor.h"
#include "services/cross_promo/CrossPromoModel.h"
#include "services/cross_promo/CrossPromoRepository.h"
#include "services/cross_promo/CrossPromoStorage.h"
#include "services/cross_promo/GeolocationManager.h"
#include "services/cross_promo/IAnalytics.h"
#include "services/cross_promo/ICrossPromoAnalytics.h"
#include "services/cross_promo/ICrossPromoConfig.h"
#include "services/cross_promo/ICrossPromoFeatureSelector.h"
#include "services/cross_promo/IGameStatsProvider.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tobrin::CrossPromo
{

/// Everything the installer binds, as single instances of one container.
struct CrossPromoContainer
{
    std::shared_ptr<Analytics::ICrossPromoAnalytics> crossPromoAnalytics;
    std::shared_ptr<Dravenstat::Utils::Geolocation::GeolocationManager> geolocation;
    std::shared_ptr<Dravenstat::Base::IAnalytics> analytics;
    std::shared_ptr<Dravenstat::Base::IGameStatsProvider> gameStats;
    // Shared by the repository and the models, so a cache update reaches the models of all
    // placements that have subscribed.
    std::shared_ptr<Cache::CrossPromoCacheController> cacheController;
    std::shared_ptr<Data::ICrossPromoFeatureSelector> featureSelector;
    std::shared_ptr<Data::CrossPromoFeatureProcessor> featureProcessor;
    std::shared_ptr<Data::CrossPromoStorage> storage;
    std::shared_ptr<Data::CrossPromoRepository> repository;
    std::shared_ptr<Analytics::CrossPromoAnalytics> libraryAnalytics;
    // Install fills this with default values when the loader is empty or returns null, so the
    // classes built from it get a config in either case.
    std::shared_ptr<const Configuration::ICrossPromoConfig> config;
    std::shared_ptr<CrossPromoControllerFactory> controllerFactory;
    std::shared_ptr<CrossPromoDependencyBinder> binder;
    /// One model per placement for the container's life, so counters survive new views.
    std::map<std::string, std::shared_ptr<CrossPromoModel>> models;
    /// A new model (the per-use binding).
    std::function<std::shared_ptr<CrossPromoModel>()> newModel;
};

/// What the container is built with.
struct CrossPromoInstallOptions
{
    /// Carries time-outs (and a base address in tests) for every request of the library.
    engine::HttpClient client;
    /// Whether the network is reachable; the engine's reachability when empty.
    std::function<bool()> reachable;
    /// Loads the configuration (the resource "CrossPromoConfig" in the game).
    std::function<std::shared_ptr<const Configuration::ICrossPromoConfig>()> loadConfig;
};

/// The library's installer: binds its classes in order, the four type arguments supplying the game's
/// analytics, attribution, progress and feature-key rules.
template <typename TAnalytics, typename TCrossPromoAnalytics, typename TStatsProvider,
          typename TFeatureSelector>
class CrossPromoInstaller
{
  public:
    // Games derive from this class to override InstallExtras, so deleting through a base pointer
    // must reach the derived destructor.
    virtual ~CrossPromoInstaller() = default;

    // Each call builds a separate container and the installer keeps no reference to it, so the
    // caller must hold the result.
    std::shared_ptr<CrossPromoContainer> Install(const CrossPromoInstallOptions& options) const
    {
        auto c = std::make_shared<CrossPromoContainer>();
        c->crossPromoAnalytics = std::make_shared<TCrossPromoAnalytics>();
        c->geolocation = std::make_shared<Dravenstat::Utils::Geolocation::GeolocationManager>(options.client);
        c->analytics = std::make_shared<TAnalytics>();
        c->gameStats = std::make_shared<TStatsProvider>();
        // Takes a function that makes a storage, not a storage, which leaves the moment of
        // creation to the controller.
        c->cacheController = std::make_shared<Cache::CrossPromoCacheController>(
            [] { return Cache::CrossPromoCacheStorage(); }, options.client);
        // The config has to be settled here, before the selector, the processor and the storage,
        // because each of them receives this pointer in its constructor.
        c->config = options.loadConfig ? options.loadConfig() : nullptr;
        if (!c->config)
            c->config = std::make_shared<Configuration::CrossPromoConfigValues>();
        // The selector type must be constructible from the config pointer, while the other three
        // type arguments need a default constructor.
        c->featureSelector = std::make_shared<TFeatureSelector>(c->config);
        c->featureProcessor =
            std::make_shared<Data::CrossPromoFeatureProcessor>(c->geolocation, c->featureSelector, c->config);
        c->storage = std::make_shared<Data::CrossPromoStorage>(c->config, options.client);
        c->repository =
            std::make_shared<Data::CrossPromoRepository>(c->cacheController, c->storage, c->featureProcessor);
        c->libraryAnalytics =
            std::make_shared<Analytics::CrossPromoAnalytics>(c->analytics, c->crossPromoAnalytics);
        // The lambdas below are stored, directly or through the factory, inside the container.
        // Capturing a shared pointer would make the container own itself, and it would never be
        // freed.
        std::weak_ptr<CrossPromoContainer> weak = c;
        c->newModel = [weak]
        {
            auto container = weak.lock();
            // The model must be owned by a shared_ptr, since its callbacks rely on weak_from_this.
            return std::make_shared<CrossPromoModel>(container->repository, container->gameStats,
                                                     container->cacheController);
        };
        c->controllerFactory = std::make_shared<CrossPromoControllerFactory>(
            [weak](const std::string& placement)
            {
                auto container = weak.lock();
                // For a new placement operator[] inserts a null pointer, which is filled through
                // this reference. A second view with the same placement gets the same model, with
                // its counters.
                std::shared_ptr<CrossPromoModel>& model = container->models[placement];
                // Goes through the container at call time, so a maker that InstallExtras puts into
                // newModel is the one used.
                if (!model)
                    model = container->newModel();
                return model;
            },
            c->libraryAnalytics, options.reachable);
        c->binder = std::make_shared<CrossPromoDependencyBinder>(c->controllerFactory);
        // Runs last so that an override finds the container full. Replacing a member there does
        // not rewire objects already built with the old pointer.
        InstallExtras(*c);
        return c;
    }

  protected:
    /// Bindings a game's installer adds after the library's.
    virtual void InstallExtras(CrossPromoContainer& container) const { (void)container; }
};

} // namespace Tobrin::CrossPromo
