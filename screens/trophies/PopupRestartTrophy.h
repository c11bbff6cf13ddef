#pragma once

#include "engine/content/AnimationCurve.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/hud/StarsView.h"
#include "screens/hud/TextFormatView.h"
#include "screens/popups/Popup.h"
#include "screens/trophies/ConfirmView.h"

/// The offer to replay a trophy's level for one replay coin, with a yes/no confirmation.
class PopupRestartTrophy : public Popup
{
  public:
    /// Raised when the offer closes (true: replay confirmed), before its fade-out ends.
    engine::MulticastEvent<bool> EventClosed;

    /// Opens with the trophy's stars; the replay button only while a replay coin is owned.
    void Open(int starsCount);
    using Popup::Open;
    void OnBackButtonClick();
    void OnRestartButtonClick();
    void OnRestartResult(bool result);

    static void RegisterFields(engine::TypeBuilder<PopupRestartTrophy>& t);

    engine::Ref<engine::CanvasGroup> m_canvasGropup;
    engine::Ref<ConfirmView> m_confirmView;
    engine::Ref<StarsView> m_starView;
    engine::Ref<engine::SceneObject> m_restartButton;
    engine::Ref<TextFormatView> m_textFormat;
    engine::AnimationCurve m_openCurve;
    float m_openDuration = 0.3f;

  private:
    void Fade(float to, bool closeAtEnd);
};
