#include "services/cross_promo/base/CrossPromoProjectInstaller.h"

#include "engine/content/Resources.h"
#include "engine/core/Console.h"
#include "engine/frame/Engine.h"
#include "engine/object/SceneObject.h"
#include "services/cross_promo/CrossPromoConfig.h"
#include "services/cross_promo/CrossPromoFeatureSelector.h"
#include "services/cross_promo/CrossPromoView.h"
#include "services/cross_promo/base/AppsFlyerCrossPromoAnalytics.h"
#include "services/cross_promo/base/CrossPromoAnalytics.h"
#include "services/cross_promo/base/GameStatsProvider.h"
#include "services/remote_config/ConfigMapper.h"

#include <optional>

namespace CrosspromoBase
{
namespace
{
using Modules::Rooms::Scripts::View::CrossPromoScheduler;
using Tobrin::CrossPromo::CrossPromoContainer;

class ProjectInstaller
    : public Tobrin::CrossPromo::CrossPromoInstaller<Analytics::CrossPromoAnalytics,
                                                     AppsFlyerCrossPromoAnalytics, GameStatsProvider,
                                                     Tobrin::CrossPromo::Data::CrossPromoFeatureSelector>
{
  public:
    mutable std::shared_ptr<CrossPromoScheduler> scheduler;

  protected:
    void InstallExtras(CrossPromoContainer& container) const override
    {
        scheduler = std::make_shared<CrossPromoScheduler>(container.config);
    }
};

struct State
{
    std::shared_ptr<CrossPromoContainer> container;
    std::shared_ptr<CrossPromoScheduler> scheduler;
    std::optional<Tobrin::CrossPromo::CrossPromoInstallOptions> testOptions;
    // Alive while the frame loop that saw the container made has not been reset (tests reset it).
    std::weak_ptr<int> engineToken;
};

State& S()
{
    static State state;
    return state;
}
} // namespace

std::shared_ptr<CrossPromoContainer> CrossPromoProjectInstaller::Container()
{
    return S().container;
}

std::shared_ptr<CrossPromoScheduler> CrossPromoProjectInstaller::Scheduler()
{
    return S().scheduler;
}

std::shared_ptr<const Tobrin::CrossPromo::Configuration::ICrossPromoConfig>
CrossPromoProjectInstaller::LoadConfig()
{
    using Tobrin::CrossPromo::Configuration::CrossPromoConfig;
    CrossPromoConfig* asset = engine::Resources::Load<CrossPromoConfig>(ConfigResource);
    if (!asset)
    {
        engine::Console::LogError(std::string("CrossPromo configuration \"") + ConfigResource +
                                  "\" is missing.");
        return nullptr;
    }
    // Loaded after the start-up overlay ran: it takes its remote values here.
    ConfigMapper::SetRemappedData(*asset);
    // A copy: the container outlives loaded assets.
    return std::make_shared<Tobrin::CrossPromo::Configuration::CrossPromoConfigValues>(*asset);
}

void CrossPromoProjectInstaller::InstallAndBind()
{
    State& s = S();
    if (s.container && s.engineToken.expired())
    {
        // The frame loop was reset (a new test world): nothing of the old container can run on.
        s.container.reset();
        s.scheduler.reset();
    }
    if (!s.container)
    {
        Tobrin::CrossPromo::CrossPromoInstallOptions options =
            s.testOptions ? *s.testOptions : Tobrin::CrossPromo::CrossPromoInstallOptions{};
        if (!options.loadConfig)
            options.loadConfig = &CrossPromoProjectInstaller::LoadConfig;
        ProjectInstaller installer;
        s.container = installer.Install(options);
        s.scheduler = installer.scheduler;
        auto token = std::make_shared<int>(0);
        engine::Engine::AddHook(engine::FrameStage::EndOfFrame, [token] {});
        s.engineToken = token;
    }
    s.container->binder->Bind(
        engine::SceneObject::FindObjectsOfType<Tobrin::CrossPromo::CrossPromoView>(true));
}

void CrossPromoProjectInstaller::SetOptionsForTests(Tobrin::CrossPromo::CrossPromoInstallOptions options)
{
    S().testOptions = std::move(options);
}

void CrossPromoProjectInstaller::ResetForTests()
{
    State& s = S();
    s.container.reset();
    s.scheduler.reset();
    s.testOptions.reset();
}

void CrossPromoProjectInstaller::OnStart()
{
    // The first frame: the scene's objects are all there (not yet while it is being built), and this
    // root comes before the menu, whose first frame shows the banner.
    InstallAndBind();
}

void CrossPromoProjectInstaller::RegisterFields(engine::TypeBuilder<CrossPromoProjectInstaller>& t)
{
    (void)t;
}

} // namespace CrosspromoBase
