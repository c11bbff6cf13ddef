/*
 * Runs a chest cell from closed to opened. Setup stores the gift and resets the cell, and a click
 * starts the opening directly or after a rewarded video. The opening routine steps through the
 * sprites and calls Grant once, which pays the gift and moves the cell to Opened. Stage changes go
 * through Refresh, which sets the visible parts to match.
 */
#include "screens/chest/UiChestView.h"

#include "core/format/UnitFormatter.h"
#include "engine/time/Time.h"
#include "services/ads/Mediation.h"

#include <cmath>
#include <utility>

namespace
{
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}
} // namespace

void UiChestView::Setup(std::shared_ptr<GiftData> newGift, std::function<void()> action)
{
    // Set directly, because going through SetCurrentShowStage would refresh the cell while it
    // still held the previous gift.
    m_stage = ShowStage::FreeOpen;
    gift = std::move(newGift);
    callBackOpen = std::move(action);
    Refresh();
    m_opening = false;
}

void UiChestView::SetCurrentShowStage(ShowStage stage)
{
    m_stage = stage;
    Refresh();
}

std::string UiChestView::ValueString() const
{
    const engine::Text* text = valueView.Get();
    return text ? text->GetText() : std::string();
}

void UiChestView::SetValueString(const std::string& value)
{
    if (engine::Text* text = valueView.Get())
        text->SetText(value);
}

void UiChestView::Refresh()
{
    engine::Sprite* avatar = gift ? gift->avatar.Get() : nullptr;
    switch (m_stage)
    {
    case ShowStage::FreeOpen:
        if (engine::UiImage* image = avatarView.Get())
        {
            image->SetSprite(avatar);
            image->SetEnabled(false);
        }
        ShowFrame(0);
        SetValueString("");
        SetShown(normalView, true);
        SetShown(adsView, false);
        if (engine::Animator* animator = anim.Get())
        {
            // Rewinds the animator and freezes it; Grant later sets the speed back to 1.
            animator->Play("Default", -1, 0.f);
            animator->SetSpeed(0.f);
        }
        break;
    case ShowStage::AdsOpen:
        // Leaves picture, frame and text alone, so it relies on the closed look that Setup has
        // already applied.
        SetShown(adsView, true);
        SetShown(normalView, false);
        break;
    case ShowStage::Opened:
        if (engine::UiImage* image = avatarView.Get())
        {
            image->SetSprite(avatar);
            image->SetEnabled(true);
        }
        SetShown(adsView, false);
        SetShown(normalView, false);
        break;
    }
}

void UiChestView::ShowFrame(int index)
{
    engine::UiImage* image = chestImageView.Get();
    // An index outside the list keeps the current sprite. The negative test comes before the cast,
    // which would turn -1 into a huge number.
    if (!image || index < 0 || static_cast<size_t>(index) >= sprites.size())
        return;
    image->SetSprite(sprites[static_cast<size_t>(index)].Get());
}

int UiChestView::FrameAt(float t) const
{
    if (sprites.empty() || animationTime <= 0.f)
        return 0;
    // Spreads the run over the sprites and rounds to the nearest: with 6 sprites and 1.25 s, t =
    // 0.5 gives 0.5 * 5 / 1.25 = frame 2. By default an exact half goes to the even frame, so t =
    // 0.625 (2.5) also gives 2.
    return static_cast<int>(std::nearbyint(t * static_cast<float>(sprites.size() - 1) / animationTime));
}

void UiChestView::OnClick()
{
    if (m_stage == ShowStage::Opened || m_opening)
        return;
    if (m_stage == ShowStage::FreeOpen)
    {
        Open();
        return;
    }
    // The callback holds a reference, not a bare this, and checks it, because the cell may be gone
    // when the video ends.
    const engine::Ref<UiChestView> self(this);
    Mediation::ShowRewardedVideoWithAnalytics(
        Mediation::VideoHandler::Type::chest_plus1cell,
        [self]
        {
            if (UiChestView* cell = self.Get())
                cell->Open();
        },
        nullptr);
}

void UiChestView::Open()
{
    StartRoutine(IEOpen());
}

engine::Routine UiChestView::IEOpen()
{
    m_opening = true;
    m_granted = false;
    SetShown(normalView, false);
    SetShown(adsView, false);
    // The room reacts while the cell still has its old stage.
    if (callBackOpen)
        callBackOpen();
    float t = 0.f;
    while (t < animationTime)
    {
        co_await engine::WaitForNextFrame{};
        const int index = FrameAt(t);
        ShowFrame(index);
        // At least, not equal, since a slow frame can skip an index. With 6 sprites, 1.25 s and
        // openFrame 4, the gift comes on the first frame at or after 0.875 s; the remaining
        // sprites still play.
        if (!m_granted && index >= openFrame)
            Grant();
        t += engine::Time::DeltaTime();
    }
    // An open frame beyond the run still grants, at its end.
    if (!m_granted)
        Grant();
}

void UiChestView::Grant()
{
    m_granted = true;
    if (gift)
        gift->CallBackOpen();
    SetCurrentShowStage(ShowStage::Opened);
    if (engine::Animator* animator = anim.Get())
        animator->SetSpeed(1.f);
    // Only a gold gift shows an amount. A missing gift casts to null, so the cell simply opens
    // without text.
    if (const auto* gold = dynamic_cast<const GoldGift*>(gift.get()))
        SetValueString(UnitFormatter::ToString(gold->gold));
    m_opening = false;
}

// The gift and its callback are not registered; they arrive at run time through Setup.
void UiChestView::RegisterFields(engine::TypeBuilder<UiChestView>& t)
{
    t.Field("sprites", &UiChestView::sprites);
    t.Field("animationTime", &UiChestView::animationTime);
    t.Field("openFrame", &UiChestView::openFrame);
    t.Field("avatarView", &UiChestView::avatarView);
    t.Field("adsView", &UiChestView::adsView);
    t.Field("normalView", &UiChestView::normalView);
    t.Field("chestImageView", &UiChestView::chestImageView);
    t.Field("valueView", &UiChestView::valueView);
    t.Field("anim", &UiChestView::anim);
    t.Method("OnClick", &UiChestView::OnClick);
}
