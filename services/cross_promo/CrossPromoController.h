#pragma once

#include "engine/object/Ref.h"
#include "services/cross_promo/CrossPromoBanner.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Tobrin::CrossPromo::Analytics
{
class CrossPromoAnalytics;
}

namespace Tobrin::CrossPromo
{

class CrossPromoModel;
class CrossPromoView;

/// Joins one banner view to one model: loads banners into the view, plays when the view is shown and
/// prepared and the rules allow, reports impressions and clicks. Main thread.
class CrossPromoController : public std::enable_shared_from_this<CrossPromoController>
{
  public:
    /// reachable answers whether the network can be reached (the engine's reachability by default).
    CrossPromoController(std::shared_ptr<CrossPromoModel> model,
                         std::shared_ptr<Analytics::CrossPromoAnalytics> crossPromoAnalytics,
                         std::function<bool()> reachable = {});
    ~CrossPromoController();

    /// Takes the view, loads the feature of its placement and listens to it.
    void Bind(CrossPromoView& view);
    /// Stops listening to the view.
    void Detach();
    /// The model's show rules and a reachable network.
    bool CanShowBanner() const;
    void OnError(const std::string& message);
    void OnBannerClicked();
    void OnBannerPlaying();

    /// The bound view; null once destroyed or detached.
    CrossPromoView* View() const { return _view.Get(); }
    const std::shared_ptr<CrossPromoModel>& Model() const { return _model; }

  private:
    void OnShown();
    void OnPrepared();
    void OnHidden();
    void StartPlaying();
    void OnLoaded(const Data::CrossPromoBanner& banner);
    void OnNoBanner();
    std::string Placement() const;

    engine::Ref<CrossPromoView> _view;
    const std::shared_ptr<CrossPromoModel> _model;
    std::shared_ptr<Analytics::CrossPromoAnalytics> _crossPromoAnalytics;
    std::function<bool()> m_reachable;
    std::string m_placement;
    uint64_t m_loadedToken = 0;
    uint64_t m_noBannerToken = 0;
    uint64_t m_viewTokens[7] = {};
};

/// Makes a controller per call: a model from the model factory and the single analytics.
class CrossPromoControllerFactory
{
  public:
    using ModelFactory = std::function<std::shared_ptr<CrossPromoModel>(const std::string& placement)>;
    CrossPromoControllerFactory(ModelFactory models,
                                std::shared_ptr<Analytics::CrossPromoAnalytics> analytics,
                                std::function<bool()> reachable = {});
    std::shared_ptr<CrossPromoController> Create(const std::string& placement) const;

  private:
    ModelFactory m_models;
    std::shared_ptr<Analytics::CrossPromoAnalytics> m_analytics;
    std::function<bool()> m_reachable;
};

} // namespace Tobrin::CrossPromo
