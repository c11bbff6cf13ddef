/*
 * Sells one item for coins or for a rewarded video. Open stores the ad type, price and purchase
 * action that Buy and BuyByAds later use, so it must come first. Both ways end by running the
 * action and closing the screen.
 */
#include "screens/popups/PopupBuy.h"

#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/Analytics.h"

#include <string>

namespace
{
std::string TypeName(Mediation::VideoHandler::Type type)
{
    return Mediation::VideoHandler::TypeName(type);
}
} // namespace

void PopupBuy::Open(Mediation::VideoHandler::Type type, int price, Action bought)
{
    // The fields are filled before Popup::Open, which activates the object and runs OnOpen.
    adType = type;
    cost = price;
    onBought = std::move(bought);
    if (engine::Text* text = textView.Get())
    {
        text->SetText(engine::ToText(static_cast<long long>(cost)));
        if (auto* rect = text->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
    }
    // Holding exactly the price is enough: 100 coins enable a cost of 100, 99 do not.
    if (engine::Button* button = buttonBuy.Get())
        button->SetInteractable(GameData::Money()->Value() >= cost);
    Popup::Open();
}

void PopupBuy::Buy()
{
    const auto money = GameData::Money();
    // The coins may have been spent elsewhere since the screen opened.
    if (money->Value() < cost)
    {
        engine::Console::LogWarning("PopupBuy: not enough coins any more");
        if (engine::Button* button = buttonBuy.Get())
            button->SetInteractable(false);
        return;
    }
    // The coins are taken before the action runs, so the action sees the reduced balance.
    money->SetValue(money->Value() - cost);
    if (onBought)
        onBought();
    Analytics::OnSkinBought(TypeName(adType));
    Close();
}

void PopupBuy::BuyByAds()
{
    // The video may outlast the screen. The callback therefore holds a reference and does nothing
    // once that no longer resolves.
    const engine::Ref<PopupBuy> self(this);
    Mediation::ShowRewardedVideoWithAnalytics(
        adType,
        [self]
        {
            PopupBuy* screen = self.Get();
            if (!screen)
                return;
            if (screen->onBought)
                screen->onBought();
            screen->Close();
        },
        nullptr);
}

void PopupBuy::RegisterFields(engine::TypeBuilder<PopupBuy>& t)
{
    t.Field("textView", &PopupBuy::textView);
    t.Field("buttonBuy", &PopupBuy::buttonBuy);
    t.Field("cost", &PopupBuy::cost);
    t.Method("Buy", &PopupBuy::Buy);
    t.Method("BuyByAds", &PopupBuy::BuyByAds);
}
