#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "screens/layout/PreviewRect.h"
#include "screens/menu/HelpTextView.h"
#include "screens/popups/Popup.h"

#include <functional>

class ModelController;

/// The in-level screen: the Next buttons that confirm a finished step, the trophies button, the help
/// texts and the stage row.
class PopupGame : public Popup
{
  public:
    using Action = std::function<void()>;

    /// Shows the right-hand Next button (isRightButton) or the centre one; the other keeps its state.
    /// callBack replaces the kept action.
    virtual void ShowNextStep(bool isRightButton, Action callBack);
    /// Runs the kept action (which stays kept), then hides both Next buttons.
    void ClickNext();
    /// Hides both Next buttons.
    void HideNext();
    /// Leaves the level for the trophy room.
    void TrophiesButtonClick();

    void OnOpen() override;

    static void RegisterFields(engine::TypeBuilder<PopupGame>& t);

    engine::Ref<engine::SceneObject> buttonNextCenter;
    engine::Ref<engine::SceneObject> buttonNextRight;
    engine::Ref<engine::SceneObject> m_trophiesButton;
    engine::Ref<engine::SceneObject> buttonSpeed;
    engine::Ref<HelpTextView> helpTextView;
    engine::Ref<PreviewRect> previewRect;
    /// The action of the next Next press.
    Action callBack;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetTrophiesButton(bool visible);

    engine::Ref<ModelController> m_model;
    int m_listener = 0;
};
