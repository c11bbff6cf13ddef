#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Animator.h"
#include "engine/object/Ref.h"
#include "screens/popups/Popup.h"

/// The test areas' tutorial overlay: one animation per "tutorial_id" (0 shooting, 1 the others).
class PopupTestTutorial : public Popup
{
  public:
    static constexpr const char* TutorialIdParameter = "tutorial_id";

    /// Chooses the shooting tutorial (0) or the other one (1) for the next opening.
    void InitializeTutorial(bool shootTutorial);
    /// Sets "tutorial_id" to the chosen tutorial.
    void OnOpen() override;

    static void RegisterFields(engine::TypeBuilder<PopupTestTutorial>& t);

    engine::Ref<engine::Animator> m_animator;
    int m_tutorialId = 0;
};
