/*
 * Passes events between a model and a view. Bind subscribes to both: the model's events load a
 * banner into the view or hide it, and the view's events start playback or report what the user
 * saw and clicked. Playback needs the view both shown and prepared, in either order, and the
 * model's hasShown flag carries the first half of that between events. Handlers hold weak
 * pointers, so the controller must already be owned by a shared_ptr when Bind is called.
 */
#include "services/cross_promo/CrossPromoController.h"

#include "engine/core/Console.h"
#include "engine/platform/Application.h"
#include "services/cross_promo/CrossPromoAnalytics.h"
#include "services/cross_promo/CrossPromoModel.h"
#include "services/cross_promo/CrossPromoView.h"

#include <utility>

namespace Tobrin::CrossPromo
{
namespace
{
bool EngineReachable()
{
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}
} // namespace

// An empty reachable is replaced by the engine's check, so CanShowBanner can call m_reachable
// without testing it.
CrossPromoController::CrossPromoController(
    std::shared_ptr<CrossPromoModel> model,
    std::shared_ptr<Analytics::CrossPromoAnalytics> crossPromoAnalytics, std::function<bool()> reachable)
    : _model(std::move(model)), _crossPromoAnalytics(std::move(crossPromoAnalytics)),
      m_reachable(reachable ? std::move(reachable) : std::function<bool()>(&EngineReachable))
{
}

// The model is shared and may outlive this controller, so its two handlers are removed here;
// Detach removes only the view's.
CrossPromoController::~CrossPromoController()
{
    Detach();
    if (_model)
    {
        _model->OnCrossPromoLoaded.Remove(m_loadedToken);
        _model->OnNoCrossPromo.Remove(m_noBannerToken);
    }
}

std::string CrossPromoController::Placement() const
{
    return m_placement;
}

void CrossPromoController::Bind(CrossPromoView& view)
{
    // Drops the handlers on an earlier view before its tokens are overwritten.
    Detach();
    _view = engine::Ref<CrossPromoView>(&view);
    m_placement = view.Placement();
    std::weak_ptr<CrossPromoController> weak = weak_from_this();
    // The model's handlers are added once and survive a change of view; adding them on each Bind
    // would handle every banner twice. A token of 0 means not yet added.
    if (!m_loadedToken)
    {
        m_loadedToken = _model->OnCrossPromoLoaded.Add(
            [weak](const Data::CrossPromoBanner& banner)
            {
                if (auto self = weak.lock())
                    self->OnLoaded(banner);
            });
        m_noBannerToken = _model->OnNoCrossPromo.Add(
            [weak]
            {
                if (auto self = weak.lock())
                    self->OnNoBanner();
            });
    }
    // A new view starts hidden, whatever an earlier view of the same model was doing.
    _model->hasShown = false;
    // Runs after the view is stored and the model's handlers are in place, so a banner announced
    // during these calls still reaches the view.
    _model->Init();
    _model->FetchCrossPromo(view.Placement());
    const auto call = [weak](void (CrossPromoController::*method)())
    {
        return [weak, method]
        {
            if (auto self = weak.lock())
                ((*self).*method)();
        };
    };
    // Each slot belongs to one event, and Detach removes by the same index. A new event needs a
    // larger array and a matching line there.
    m_viewTokens[0] = view.OnDetached.Add(call(&CrossPromoController::Detach));
    m_viewTokens[1] = view.OnError.Add(
        [weak](const std::string& message)
        {
            if (auto self = weak.lock())
                self->OnError(message);
        });
    m_viewTokens[2] = view.OnPlaying.Add(call(&CrossPromoController::OnBannerPlaying));
    m_viewTokens[3] = view.OnClicked.Add(call(&CrossPromoController::OnBannerClicked));
    m_viewTokens[4] = view.OnShown.Add(call(&CrossPromoController::OnShown));
    m_viewTokens[5] = view.OnPrepared.Add(call(&CrossPromoController::OnPrepared));
    m_viewTokens[6] = view.OnHide.Add(call(&CrossPromoController::OnHidden));
}

void CrossPromoController::Detach()
{
    // A destroyed view reads as null and has no handlers left to remove, but the tokens are
    // cleared all the same.
    if (CrossPromoView* view = _view.Get())
    {
        view->OnDetached.Remove(m_viewTokens[0]);
        view->OnError.Remove(m_viewTokens[1]);
        view->OnPlaying.Remove(m_viewTokens[2]);
        view->OnClicked.Remove(m_viewTokens[3]);
        view->OnShown.Remove(m_viewTokens[4]);
        view->OnPrepared.Remove(m_viewTokens[5]);
        view->OnHide.Remove(m_viewTokens[6]);
    }
    for (uint64_t& token : m_viewTokens)
        token = 0;
    _view = {};
}

bool CrossPromoController::CanShowBanner() const
{
    return _model->CanShowBanner() && m_reachable();
}

void CrossPromoController::OnShown()
{
    // Repeated shown events are ignored until the view hides, so one showing counts as one
    // request.
    if (_model->hasShown)
        return;
    _model->OnBannerRequested();
    _model->hasShown = true;
    // If the view is not ready yet, OnPrepared starts playback later.
    if (CrossPromoView* view = _view.Get(); view && view->IsReadyToPlay())
        StartPlaying();
}

void CrossPromoController::OnPrepared()
{
    // A banner prepared while hidden waits for OnShown; one prepared while the view is shown
    // starts at once.
    if (_model->hasShown)
        StartPlaying();
}

void CrossPromoController::OnHidden()
{
    _model->hasShown = false;
}

void CrossPromoController::StartPlaying()
{
    CrossPromoView* view = _view.Get();
    if (!view)
        return;
    // The rules and the network are checked at the moment of playing, not when the banner was
    // loaded. Listeners hear the answer before the view plays or hides.
    const bool can = CanShowBanner();
    view->OnWillShowBanner.Raise(can);
    if (can)
        view->StartPlaying();
    else
    {
        engine::Console::Log("Won't show crosspromo banner.");
        view->Hide();
    }
}

void CrossPromoController::OnBannerPlaying()
{
    // Analytics may be null and the model may have no banner. Either skips the report, but the
    // model is told in any case.
    if (_model->CurrentBanner() && _crossPromoAnalytics)
        _crossPromoAnalytics->TrackImpression(*_model->CurrentBanner(), Placement());
    _model->OnBannedImpression();
}

void CrossPromoController::OnBannerClicked()
{
    // Reported before NextBanner, which may change the current banner and so credit the click to
    // the wrong one.
    if (_model->CurrentBanner() && _crossPromoAnalytics)
        _crossPromoAnalytics->TrackBannerClickedEvent(*_model->CurrentBanner(), Placement());
    _model->OnBannedClicked();
    try
    {
        _model->NextBanner();
    }
    catch (const std::exception& e)
    {
        // A failed choice is logged here and does not spread to whoever raised the click.
        engine::Console::LogError(std::string("CrossPromo banner choice failed: ") + e.what());
    }
}

void CrossPromoController::OnError(const std::string& message)
{
    engine::Console::LogError("CrossPromo banner error: " + message);
}

void CrossPromoController::OnLoaded(const Data::CrossPromoBanner& banner)
{
    // The model's handlers stay after Detach, so a banner can arrive when there is no view.
    if (CrossPromoView* view = _view.Get())
        view->LoadBanner(banner);
}

void CrossPromoController::OnNoBanner()
{
    if (CrossPromoView* view = _view.Get())
        view->Hide();
}

CrossPromoControllerFactory::CrossPromoControllerFactory(
    ModelFactory models, std::shared_ptr<Analytics::CrossPromoAnalytics> analytics,
    std::function<bool()> reachable)
    : m_models(std::move(models)), m_analytics(std::move(analytics)), m_reachable(std::move(reachable))
{
}

std::shared_ptr<CrossPromoController> CrossPromoControllerFactory::Create(const std::string& placement) const
{
    // Each call gives a new, unbound controller, and the caller must still call Bind. make_shared
    // provides the ownership that weak_from_this relies on.
    return std::make_shared<CrossPromoController>(m_models(placement), m_analytics, m_reachable);
}

} // namespace Tobrin::CrossPromo
