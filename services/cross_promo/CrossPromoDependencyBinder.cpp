/*
 * Keeps one controller for each live view. Bind first drops the controllers whose view is gone,
 * then creates, binds and stores one for each view not yet served, so calling it again with the
 * same views adds nothing.
 */
#include "services/cross_promo/CrossPromoDependencyBinder.h"

#include "services/cross_promo/CrossPromoController.h"
#include "services/cross_promo/CrossPromoView.h"

#include <algorithm>
#include <utility>

namespace Tobrin::CrossPromo
{

CrossPromoDependencyBinder::CrossPromoDependencyBinder(std::shared_ptr<CrossPromoControllerFactory> factory)
    : m_factory(std::move(factory))
{
}

void CrossPromoDependencyBinder::Bind(const std::vector<CrossPromoView*>& views)
{
    std::erase_if(m_controllers, [](const std::shared_ptr<CrossPromoController>& c) { return !c->View(); });
    for (CrossPromoView* view : views)
    {
        if (!view)
            continue;
        // The search also covers controllers pushed earlier in this same loop, which catches a
        // view listed twice.
        const bool bound =
            std::any_of(m_controllers.begin(), m_controllers.end(),
                        [view](const std::shared_ptr<CrossPromoController>& c) { return c->View() == view; });
        if (bound)
            continue;
        std::shared_ptr<CrossPromoController> controller = m_factory->Create(view->Placement());
        controller->Bind(*view);
        m_controllers.push_back(std::move(controller));
    }
}

} // namespace Tobrin::CrossPromo
