/*
 * Offers a replay and reports the outcome through EventClosed. Open fills in the stars and coins
 * and fades in; the back button or a confirmed replay fades out, and the popup closes when that
 * tween completes. The coin balance is only read here, to set the text and the button.
 */
#include "screens/trophies/PopupRestartTrophy.h"

#include "core/state/GameData.h"
#include "engine/core/Text.h"
#include "engine/motion/Tweens.h"

#include <cmath>

void PopupRestartTrophy::Open(int starsCount)
{
    if (engine::CanvasGroup* group = m_canvasGropup.Get())
        group->SetAlpha(0.f);
    if (StarsView* stars = m_starView.Get())
    {
        stars->SetMaxStar(5);
        stars->SetStarOn(starsCount);
    }
    const double coins = GameData::ReplayCoins()->Value();
    // Rounded down to whole coins: 2.7 shows as 2, while 0.5 shows as 0 and the button below stays
    // hidden, since that test also needs a full coin.
    if (TextFormatView* text = m_textFormat.Get())
        text->SetString({"1", engine::Format("{0}", static_cast<long long>(std::floor(coins)))});
    if (engine::SceneObject* button = m_restartButton.Get())
        button->SetActive(coins >= 1.0);
    Popup::Open();
    Fade(1.f, false);
}

void PopupRestartTrophy::Fade(float to, bool closeAtEnd)
{
    engine::CanvasGroup* group = m_canvasGropup.Get();
    // Without a canvas group there is nothing to animate, so a closing fade closes at once.
    if (!group)
    {
        if (closeAtEnd)
            Close();
        return;
    }
    // One id per popup: a fade-out started during the fade-in replaces it, instead of both driving
    // the same alpha.
    engine::Tweens::Kill(engine::TweenId(this, "fade"));
    engine::Ref<engine::CanvasGroup> ref(group);
    auto tween = engine::Tweens::To([ref] { return ref ? ref->Alpha() : 0.f; },
                                    [ref](float a)
                                    {
                                        if (engine::CanvasGroup* g = ref.Get())
                                            g->SetAlpha(a);
                                    },
                                    to, m_openDuration);
    tween->SetTarget(this).SetId(engine::TweenId(this, "fade"));
    if (m_openCurve.KeyCount() > 0)
        tween->SetEase(m_openCurve);
    if (closeAtEnd)
        tween->OnComplete([this] { Close(); });
}

void PopupRestartTrophy::OnBackButtonClick()
{
    Fade(0.f, true);
    EventClosed.Raise(false);
}

void PopupRestartTrophy::OnRestartButtonClick()
{
    // Without a confirmation view the press itself counts as a yes.
    if (ConfirmView* confirm = m_confirmView.Get())
        confirm->Open([this](bool result) { OnRestartResult(result); });
    else
        OnRestartResult(true);
}

void PopupRestartTrophy::OnRestartResult(bool result)
{
    // A no leaves the offer open and raises nothing, so the player can still choose.
    if (!result)
        return;
    Fade(0.f, true);
    EventClosed.Raise(true);
}

void PopupRestartTrophy::RegisterFields(engine::TypeBuilder<PopupRestartTrophy>& t)
{
    t.Field("m_canvasGropup", &PopupRestartTrophy::m_canvasGropup);
    t.Field("m_confirmView", &PopupRestartTrophy::m_confirmView);
    t.Field("m_starView", &PopupRestartTrophy::m_starView);
    t.Field("m_restartButton", &PopupRestartTrophy::m_restartButton);
    t.Field("m_textFormat", &PopupRestartTrophy::m_textFormat);
    t.Field("m_openCurve", &PopupRestartTrophy::m_openCurve);
    t.Field("m_openDuration", &PopupRestartTrophy::m_openDuration);
    t.Method("OnBackButtonClick", &PopupRestartTrophy::OnBackButtonClick);
    t.Method("OnRestartButtonClick", &PopupRestartTrophy::OnRestartButtonClick);
}
