/*
 * Runs the progress screen as a chain of steps, some started by animation events. Open picks the
 * target item and starts the entry, OnMovedToCenter pauses it and starts IEFill, and IEFill
 * animates and stores the new share. A partly filled item then lets the animation run on, while a
 * full one waits for WatchAds or Continue, which both lead to PlayLeaving. OnFadedOut ends the
 * chain by closing the screen and running the continuation. The members data, cost and
 * callBackDone carry the state between the steps, so Open has to set them first.
 */
#include "screens/progress/PopupProgress.h"

#include "core/locator/Globals.h"
#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "screens/progress/ProgressItemsConfig.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"

#include <algorithm>
#include <cmath>

namespace
{
ProgressItemsConfig* ProgressItems()
{
    Globals* globals = Globals::instance.Get();
    const ConfigManager* config = globals ? globals->configManager.Get() : nullptr;
    return config ? config->ProgressItemsConfig() : nullptr;
}
} // namespace

void PopupProgress::Open(Action done)
{
    // Stored before the checks, because both the early exit and OnFadedOut take the continuation
    // from this member.
    callBackDone = std::move(done);
    ProgressItemsConfig* items = ProgressItems();
    Globals* globals = Globals::instance.Get();
    AbstractShopItemData* target =
        items && items->HasLockedItems() && globals ? globals->GetTargetProgressHammerData() : nullptr;
    auto* progressCost = target ? dynamic_cast<ProgressCost*>(target->Cost()) : nullptr;
    if (!progressCost)
    {
        if (target)
            engine::Console::LogError("PopupProgress: the progress item " + target->Id() +
                                      " has no progress price");
        // Nothing to fill: the level goes straight on.
        Action continuation = std::move(callBackDone);
        // A moved-from std::function has an unspecified value, so the member is emptied
        // explicitly.
        callBackDone = nullptr;
        if (continuation)
            continuation();
        return;
    }
    data = target;
    cost = progressCost;
    if (engine::UiImage* image = outline.Get())
        image->SetSprite(target->Outline());
    if (engine::UiImage* image = filled.Get())
        image->SetSprite(target->Filling());
    // The finished picture comes when the item is full.
    if (engine::UiImage* image = rendered.Get())
        image->GetSceneObject()->SetActive(false);
    // The entry shows the share stored before this level; IEFill adds the new one.
    ShowProgress(progressCost->GetProgress(target->Id()));
    SetButtons(false);
    Popup::Open();
    if (engine::Animator* animator = anim.Get())
    {
        // OnFadedOut leaves the speed at 0, so a reopened screen needs it restored before the
        // entry can play.
        SetAnimSpeed(1.f);
        animator->Play("Default", -1, 0.f);
    }
    else
        OnMovedToCenter();
}

// The text rounds while the bar takes p as it is: 0.625 reads 63% over a bar filled to 0.625.
void PopupProgress::ShowProgress(float p)
{
    if (engine::Text* text = textPercentView.Get())
        text->SetText(engine::ToText(static_cast<long long>(std::lround(p * 100.f))) + "%");
    if (engine::UiImage* image = filled.Get())
        image->SetFillAmount(p);
}

void PopupProgress::SetButtons(bool shown)
{
    if (engine::SceneObject* group = buttonGroup.Get())
        group->SetActive(shown);
}

void PopupProgress::SetAnimSpeed(float speed)
{
    if (engine::Animator* animator = anim.Get())
        animator->SetSpeed(speed);
}

// The animation stands still at speed 0 while the bar fills; IEFill sets the speed back to 1.
void PopupProgress::OnMovedToCenter()
{
    SetAnimSpeed(0.f);
    StartRoutine(IEFill());
}

engine::Routine PopupProgress::IEFill()
{
    AbstractShopItemData* item = data.Get();
    ProgressCost* price = cost.Get();
    if (!item || !price)
        co_return;
    const std::string id = item->Id();
    const float p0 = price->GetProgress(id);
    ShowProgress(p0);
    // The clamp drops a surplus: a stored 0.8 with a share of 0.3 ends at 1, not 1.1.
    const float p1 = std::clamp(p0 + GameData::PercentIncreaseProgress(), 0.f, 1.f);
    for (float t = 0.f; t < FillSeconds; t += engine::Time::DeltaTime())
    {
        // From 0.5 to 0.75, the bar stands at 0.625 after 0.25 of the 0.5 seconds.
        ShowProgress(p0 + (p1 - p0) * (t / FillSeconds));
        co_await engine::WaitForNextFrame{};
    }
    // The loop stops once t reaches FillSeconds, before drawing that step, so the exact end value
    // is set here.
    ShowProgress(p1);
    // The counter moves on as soon as an item is full, whether the player then takes the video or
    // declines.
    if (p1 >= 1.f)
        engine::Preferences::SetInt(Globals::CurrentProgressHammerIdKey,
                                    engine::Preferences::GetInt(Globals::CurrentProgressHammerIdKey, 0) + 1);
    // Progress is saved as an amount: with a total of 4, a share of 0.75 is stored as 3. Continue
    // reads it back to recognise a full item.
    price->SetCurrent(id, price->Total() * p1);
    if (p1 >= 1.f)
    {
        Analytics::OnOfferPopupShown(AnalyticName);
        if (engine::Text* text = textPercentView.Get())
            text->SetText("");
        if (engine::UiImage* image = rendered.Get())
        {
            image->SetSprite(item->Rendering());
            image->GetSceneObject()->SetActive(true);
        }
        SetButtons(true);
        if (engine::Animator* animator = anim.Get())
            animator->SetTrigger("Completed");
        SetAnimSpeed(1.f);
        const auto done = GameData::ProgressDoneCount();
        done->SetValue(done->Value() + 1);
        // A full item skips the idle wait below: the buttons decide when the screen leaves.
        co_return;
    }
    co_await engine::WaitForSeconds(idleTime);
    SetAnimSpeed(1.f);
    // Without an animation nothing else would lead the screen out.
    if (!anim.Get())
        PlayLeaving();
}

void PopupProgress::PlayLeaving()
{
    if (engine::Animator* animator = anim.Get())
        animator->Play("NoThanks", -1, 0.f);
    else
        OnFadedOut();
}

void PopupProgress::WatchAds()
{
    // The reward may arrive after the screen is gone, so the callbacks hold a Ref and test it. No
    // failure callback is passed: without the reward the item stays locked and the buttons stay
    // up.
    const engine::Ref<PopupProgress> self(this);
    Mediation::ShowRewardedVideoWithAnalytics(
        Mediation::VideoHandler::Type::unlock_hammer,
        [self]
        {
            PopupProgress* screen = self.Get();
            AbstractShopItemData* item = screen ? screen->data.Get() : nullptr;
            if (!item)
                return;
            item->Unlock();
            Globals* globals = Globals::instance.Get();
            if (BaseShopManager* shop = globals ? globals->GetShopManagerForData(item) : nullptr)
                shop->SelectItem(item);
            engine::Console::Log("Unlocked!");
            if (engine::ParticleSystem* particles = screen->ps.Get())
                particles->Play();
            screen->SetButtons(false);
            // With the default idleTime of 1, the screen stays two more seconds after the reward
            // and then leaves.
            if (globals)
                globals->Invoke(engine::WaitForSeconds(2.f * screen->idleTime),
                                [self]
                                {
                                    if (PopupProgress* later = self.Get())
                                        later->PlayLeaving();
                                });
            Analytics::OnOfferPopupAccepted(AnalyticName);
        },
        nullptr);
}

void PopupProgress::Continue()
{
    AbstractShopItemData* item = data.Get();
    ProgressCost* price = cost.Get();
    // Only a full item counts as skipped; its progress drops to 0, so it has to be filled again.
    if (item && price && price->GetProgress(item->Id()) >= 1.f)
    {
        Analytics::OnOfferPopupSkipped(AnalyticName);
        price->SetCurrent(item->Id(), 0.f);
    }
    PlayLeaving();
    SetButtons(false);
}

void PopupProgress::OnFadedOut()
{
    SetAnimSpeed(0.f);
    Close();
    // Taken first, so the continuation runs once even if it opens the screen again.
    Action continuation = std::move(callBackDone);
    callBackDone = nullptr;
    if (continuation)
        continuation();
}

void PopupProgress::ShowMe1()
{
    Open([] { engine::Console::Log("Done!"); });
}

void PopupProgress::RegisterFields(engine::TypeBuilder<PopupProgress>& t)
{
    t.Field("textPercentView", &PopupProgress::textPercentView);
    t.Field("outline", &PopupProgress::outline);
    t.Field("filled", &PopupProgress::filled);
    t.Field("rendered", &PopupProgress::rendered);
    t.Field("anim", &PopupProgress::anim);
    t.Field("buttonGroup", &PopupProgress::buttonGroup);
    t.Field("idleTime", &PopupProgress::idleTime);
    t.Field("ps", &PopupProgress::ps);
    t.Method("OnMovedToCenter", &PopupProgress::OnMovedToCenter);
    t.Method("OnFadedOut", &PopupProgress::OnFadedOut);
    t.Method("WatchAds", &PopupProgress::WatchAds);
    t.Method("Continue", &PopupProgress::Continue);
    t.Method("ShowMe1", &PopupProgress::ShowMe1);
}
