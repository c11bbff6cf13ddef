/*
 * Runs the chest offer from its idle animation to the reward. OnOpen resets the scene, and the
 * first idle loop reveals the buttons. After the rewarded video, OpenChest stores Grant as the
 * pending action and fires the opening animation, whose event calls OnChestOpened and so runs it.
 * Grant prefers a locked gift skin and otherwise lets ReceiveReward choose between replay coins
 * and coins.
 */
#include "screens/popups/PopupChest.h"

#include "core/config/GlobalConfig.h"
#include "core/locator/Globals.h"
#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "screens/chest/GiftData.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

const ChestConfig& Config()
{
    // The defaults are static because the function returns a reference, which must outlive the
    // call.
    static const ChestConfig defaults;
    const GlobalConfig* config = GlobalConfig::Instance();
    return config ? config->chestConfig : defaults;
}
} // namespace

const int PopupChest::PopHash = engine::Animator::StringToHash("Pop");

// Each instance gets its own generator, seeded from the shared one.
PopupChest::PopupChest() : random(engine::Random::Shared().NextUInt()) {}

int PopupChest::RewardRoll(engine::Random& random)
{
    // nearbyint rounds ties to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(random.Value() * 100.f));
}

void PopupChest::OnOpen()
{
    engine::Animator* animator = anim.Get();
    // A trigger still pending from an earlier opening would set off the fresh chest, so it is
    // cleared before the default state is played.
    if (animator)
        animator->ResetTrigger(PopHash);
    if (ItemReceiveView* view = itemReceiveView.Get())
        view->Hide();
    if (animator)
        animator->Play("Default", -1, 0.f);
    SetShown(groupBeforeOpen, false);
    SetShown(groupAfterOpen, false);
    SetShown(fx, false);
    if (Chest3DView* chest = chest3DView.Get())
        chest->Show();
    Analytics::OnOfferPopupShown(AnalyticName);
    // Arms OnAnimationIdleLoop, which reveals the buttons hidden above.
    justInit = true;
}

void PopupChest::OnClose()
{
    if (Chest3DView* chest = chest3DView.Get())
        chest->Hide();
}

void PopupChest::OnAnimationIdleLoop()
{
    // The event comes with every loop. Without this test a later loop would bring back
    // groupBeforeOpen after Grant has hidden it.
    if (!justInit)
        return;
    justInit = false;
    SetShown(groupBeforeOpen, true);
}

void PopupChest::OnChestOpened()
{
    SetShown(fx, true);
    // The action is taken out of the member before it runs, so a repeated event cannot grant twice
    // and the action may store a new one. The explicit reset is needed because a moved-from
    // std::function has an unspecified value.
    std::function<void()> action = std::move(callBackOpen);
    callBackOpen = nullptr;
    if (action)
        action();
}

void PopupChest::OpenChest()
{
    // Both the video and the opening animation finish later, so each callback resolves the
    // reference again and stops if the screen is gone.
    const engine::Ref<PopupChest> self(this);
    Mediation::ShowRewardedVideoWithAnalytics(
        Mediation::VideoHandler::Type::gift,
        [self]
        {
            if (PopupChest* chest = self.Get())
                chest->OpenChest(
                    [self]
                    {
                        if (PopupChest* opened = self.Get())
                            opened->Grant();
                    });
        },
        nullptr);
}

void PopupChest::OpenChest(std::function<void()> action)
{
    // The action is stored before the trigger is set, so it is in place whenever the animation
    // event arrives.
    callBackOpen = std::move(action);
    if (engine::Animator* animator = anim.Get())
        animator->SetTrigger(PopHash);
    if (Chest3DView* chest = chest3DView.Get())
        chest->Open(nullptr);
}

void PopupChest::Grant()
{
    // The cast yields null for any other kind of cost, which leaves just the locked items priced
    // as gifts.
    const std::vector<AbstractShopItemData*> gifts = LockedShopItems(
        [](const AbstractCost* cost) { return dynamic_cast<const GiftCost*>(cost) != nullptr; });
    if (!gifts.empty())
    {
        // The first item in the list is taken without a draw, so gift skins are handed out in the
        // order LockedShopItems returns them.
        AbstractShopItemData* skin = gifts.front();
        if (ItemReceiveView* view = itemReceiveView.Get())
            view->Show(skin->Avatar(), "");
        skin->Unlock();
        Globals* globals = Globals::instance.Get();
        // Without a matching shop manager the skin is still unlocked, just not selected.
        if (BaseShopManager* shop = globals ? globals->GetShopManagerForData(skin) : nullptr)
            shop->SelectItem(skin);
    }
    else
        ReceiveReward();
    SetShown(groupBeforeOpen, false);
    SetShown(groupAfterOpen, true);
    Analytics::OnOfferPopupAccepted(AnalyticName);
}

void PopupChest::ReceiveReward()
{
    const int roll = RewardRoll(random);
    const ChestConfig& config = Config();
    // The chance is inclusive: at 30, rolls 0 to 30 pay replay coins and 31 to 100 pay coins. At
    // the level index equal to minLevelIndexToOpenChest the roll does not matter and replay coins
    // are paid.
    if (roll <= config.replayCoinsChance || GameData::LeveIndex()->Value() == config.minLevelIndexToOpenChest)
        ReceiveReplayCoin();
    else
        ReceiveCoin();
}

void PopupChest::ReceiveReplayCoin()
{
    if (ItemReceiveView* view = itemReceiveView.Get())
        view->Show(icoReplayCoin.Get(), "");
    const auto coins = GameData::ReplayCoins();
    coins->SetValue(coins->Value() + Config().replayCoins);
}

void PopupChest::ReceiveCoin()
{
    const double price = Config().moneyPrice;
    if (ItemReceiveView* view = itemReceiveView.Get())
        view->Show(iconMoney.Get(), engine::ToText(price));
    const auto money = GameData::Money();
    money->SetValue(money->Value() + price);
}

void PopupChest::NoThanks()
{
    Analytics::OnOfferPopupSkipped(AnalyticName);
    // Close also runs OnClose, which hides the 3D chest.
    Close();
}

void PopupChest::RegisterFields(engine::TypeBuilder<PopupChest>& t)
{
    t.Field("anim", &PopupChest::anim);
    t.Field("iconMoney", &PopupChest::iconMoney);
    t.Field("icoReplayCoin", &PopupChest::icoReplayCoin);
    t.Field("itemReceiveView", &PopupChest::itemReceiveView);
    t.Field("groupBeforeOpen", &PopupChest::groupBeforeOpen);
    t.Field("groupAfterOpen", &PopupChest::groupAfterOpen);
    t.Field("fx", &PopupChest::fx);
    t.Field("chest3DView", &PopupChest::chest3DView);
    t.Method("OnAnimationIdleLoop", &PopupChest::OnAnimationIdleLoop);
    t.Method("OnChestOpened", &PopupChest::OnChestOpened);
    // OpenChest is overloaded, and the cast picks the version without parameters, the one that
    // starts the video.
    t.Method("OpenChest", static_cast<void (PopupChest::*)()>(&PopupChest::OpenChest));
    t.Method("NoThanks", &PopupChest::NoThanks);
}
