/*
 * Stores which tutorial to play, then hands that number to the animator when the popup opens.
 */
#include "screens/tutorial/PopupTestTutorial.h"

#include "engine/core/Console.h"

// Only stores the choice, so it must run before OnOpen to affect that opening.
void PopupTestTutorial::InitializeTutorial(bool shootTutorial)
{
    m_tutorialId = shootTutorial ? 0 : 1;
}

void PopupTestTutorial::OnOpen()
{
    if (engine::Animator* animator = m_animator.Get())
        animator->SetInteger(TutorialIdParameter, m_tutorialId);
    else
        engine::Console::LogError("PopupTestTutorial: m_animator is not set");
}

void PopupTestTutorial::RegisterFields(engine::TypeBuilder<PopupTestTutorial>& t)
{
    t.Field("m_animator", &PopupTestTutorial::m_animator);
    t.Field("m_tutorialId", &PopupTestTutorial::m_tutorialId);
}
