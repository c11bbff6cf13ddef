#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/popups/Popup.h"
#include "services/ads/Mediation.h"

#include <functional>

/// The purchase confirmation: pay coins, or watch a rewarded video instead.
class PopupBuy : public Popup
{
  public:
    using Action = std::function<void()>;

    /// Shows the price; the coin button takes presses only while the coins suffice.
    void Open(Mediation::VideoHandler::Type adType, int cost, Action onBought);
    using Popup::Open;
    /// Pays the coins (checked again: they may have changed while the screen was open).
    void Buy();
    /// Pays with a rewarded video.
    void BuyByAds();

    static void RegisterFields(engine::TypeBuilder<PopupBuy>& t);

    engine::Ref<engine::Text> textView;
    engine::Ref<engine::Button> buttonBuy;
    int cost = 0;
    Action onBought;
    Mediation::VideoHandler::Type adType = Mediation::VideoHandler::Type::None;
};
