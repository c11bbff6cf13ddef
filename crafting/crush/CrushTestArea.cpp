/*
 * Connects the cookie, the wish paper and the pointer to the level's progress. Initialize
 * subscribes and DeInitialize undoes it with the stored tokens. In between, the crush fills half
 * the progress and stops releases from touching the tutorial, and a click on the paper finishes
 * the level.
 */
#include "crafting/crush/CrushTestArea.h"

#include "crafting/flow/LevelScreens.h"
#include "crafting/input/InputController.h"
#include "screens/hud/StepProgressView.h"
#include "screens/menu/PopupNav.h"
#include "screens/tutorial/PopupTestTutorial.h"

void CrushTestArea::Initialize()
{
    if (PopupTestTutorial* tutorial = crafting::LevelScreen<PopupTestTutorial>())
        tutorial->InitializeTutorial(false);
    // Handlers hold a Ref and look the area up when called, so an event arriving after the area is
    // gone does nothing.
    const engine::Ref<CrushTestArea> self(this);
    auto guarded = [self](void (CrushTestArea::*call)())
    {
        return [self, call]
        {
            if (CrushTestArea* area = self.Get())
                (area->*call)();
        };
    };
    if (CrashableObject* cookie = m_crashableObject.Get())
        m_crushedListener = cookie->EventOnCrushed.AddListener(guarded(&CrushTestArea::OnCookieCrashed));
    if (WishesRoll* roll = m_wishesRoll.Get())
        m_rollToken = roll->EventRollClicked().Add(guarded(&CrushTestArea::OnRollClicked));
    if (::InputController* input = m_inputController.Get())
    {
        m_downToken = input->SubscribeInputDown(guarded(&CrushTestArea::HideTutorial));
        m_upToken = input->SubscribeInputUp(guarded(&CrushTestArea::OnInputUp));
    }
    m_subscribed = true;
}

void CrushTestArea::DeInitialize()
{
    // Without a finished Initialize the tokens hold only their default values, so there is nothing
    // to remove.
    if (!m_subscribed)
        return;
    m_subscribed = false;
    if (CrashableObject* cookie = m_crashableObject.Get())
        cookie->EventOnCrushed.RemoveListener(m_crushedListener);
    if (WishesRoll* roll = m_wishesRoll.Get())
        roll->EventRollClicked().Remove(m_rollToken);
    if (::InputController* input = m_inputController.Get())
    {
        input->UnsubscribeInputDown(m_downToken);
        input->UnsubscribeInputUp(m_upToken);
    }
}

void CrushTestArea::OnInputUp()
{
    if (!m_isCookieCrushed)
        ShowTutorial(false);
}

void CrushTestArea::OnCookieCrashed()
{
    m_isCookieCrushed = true;
    // Two stars at half weight set the bar to 1. A missing screen or bar skips just this display;
    // the crush is already recorded.
    if (PopupNav* nav = crafting::LevelScreen<PopupNav>())
        if (StepProgressView* bar = nav->stepProgressView.Get())
            bar->SetPercent(TotalStars() * 0.5f);
}

void CrushTestArea::OnRollClicked()
{
    // Further taps on the paper must not finish the level a second time.
    if (!m_isLevelEnded)
        OnLevelFinish(TotalStars());
}

void CrushTestArea::RegisterFields(engine::TypeBuilder<CrushTestArea>& t)
{
    t.Field("m_crashableObject", &CrushTestArea::m_crashableObject);
    t.Field("m_wishesRoll", &CrushTestArea::m_wishesRoll);
    t.Field("m_isCookieCrushed", &CrushTestArea::m_isCookieCrushed);
}
