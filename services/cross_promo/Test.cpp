/*
 * Raises the linked view's OnShown event directly, and does nothing when the _view reference is
 * empty.
 */
#include "services/cross_promo/Test.h"

#include "services/cross_promo/CrossPromoView.h"

namespace Tobrin::CrossPromo
{

void Test::OnStart()
{
    if (CrossPromoView* view = _view.Get())
        view->OnShown.Raise();
}

void Test::RegisterFields(engine::TypeBuilder<Test>& t)
{
    t.Field("_view", &Test::_view).NonPublic();
}

} // namespace Tobrin::CrossPromo
