/*
 * Runs the throw from pull to score. Initialize subscribes to the targets and the input; a drag
 * with force shows the aim, and a release with force punches the ball and schedules the finish.
 * Target reports reach AcceptCullback, which updates the step bar, while the final score is read
 * from TotalStars only after m_finishDelay. DeInitialize has to undo Initialize before the area
 * goes away, since the handlers capture a plain this pointer.
 */
#include "crafting/testarea/ThrowTestArea.h"

#include "core/locator/Globals.h"
#include "crafting/input/BaseAim.h"
#include "crafting/input/InputController.h"
#include "crafting/testarea/BallView.h"
#include "engine/core/Console.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Transform.h"
#include "screens/hud/StepProgressView.h"
#include "screens/menu/PopupNav.h"
#include "screens/popups/PopupManager.h"
#include "screens/tutorial/PopupTestTutorial.h"

#include <exception>

namespace
{

// Turns a missing popup manager or a standard exception from GetPopup into null, so callers can
// treat each screen as optional.
template <typename T> T* Screen()
{
    Globals* globals = Globals::instance.Get();
    PopupManager* popups = globals ? globals->popupManager.Get() : nullptr;
    if (!popups)
        return nullptr;
    try
    {
        return popups->GetPopup<T>();
    }
    catch (const std::exception& e)
    {
        engine::Console::LogWarning(std::string("Throw area: ") + e.what());
        return nullptr;
    }
}

} // namespace

void ThrowTestArea::Initialize()
{
    if (PopupTestTutorial* tutorial = Screen<PopupTestTutorial>())
        tutorial->InitializeTutorial(true);
    m_cullbacks.clear();
    for (const auto& ref : m_levelTargets)
        if (LevelTarget* target = ref.Get())
            m_cullbacks.emplace_back(ref, target->Cullback.Add([this](float stars, bool isFinal)
                                                               { AcceptCullback(stars, isFinal); }));
    // Input starts off; nothing in this class switches it on again.
    SetInputActive(false);
    if (::InputController* input = m_inputController.Get())
    {
        m_dragToken = input->SubscribeInputDrag([this] { OnInputDrag(); });
        m_upToken = input->SubscribeInputUp([this] { OnInputUp(); });
    }
}

void ThrowTestArea::DeInitialize()
{
    // Each token is kept beside its target because removal needs both; a target already gone is
    // skipped.
    for (const auto& [ref, token] : m_cullbacks)
        if (LevelTarget* target = ref.Get())
            target->Cullback.Remove(token);
    m_cullbacks.clear();
    if (::InputController* input = m_inputController.Get())
    {
        input->UnsubscribeInputDrag(m_dragToken);
        input->UnsubscribeInputUp(m_upToken);
    }
    m_dragToken = 0;
    m_upToken = 0;
}

void ThrowTestArea::OnInputDrag()
{
    const ::InputController* input = m_inputController.Get();
    BaseAim* aim = m_aim.Get();
    // After the throw the ball is in flight: no aim for a throw that cannot happen.
    if (!input || m_isThrown)
        return;
    if (input->Force() > 0.f)
    {
        // Also drops an opening still pending from an earlier release without force.
        HideTutorial();
        if (aim)
        {
            const BallView* ball = ballView.Get();
            const engine::Vector3 from = ball ? ball->GetTransform()->Position() : DefaultPosition();
            aim->Show(from, input->Direction(), input->Force(), m_forceMultiplier);
        }
    }
    else if (aim)
        aim->Hide();
}

void ThrowTestArea::OnInputUp()
{
    if (BaseAim* aim = m_aim.Get())
        aim->Hide();
    const ::InputController* input = m_inputController.Get();
    // The finishing sequence runs once per area: a release after the throw changes nothing.
    if (!input || m_isThrown)
        return;
    if (input->Force() <= 0.f)
    {
        ShowTutorial(false);
        return;
    }
    // m_isThrown shuts out further drags and releases; m_isLevelEnded keeps the tutorial from
    // opening during the flight.
    m_isThrown = true;
    m_isLevelEnded = true;
    if (BallView* ball = ballView.Get())
        ball->Punch(input->Direction(), input->Force() * m_forceMultiplier);
    // The delayed call can outlive the area, so it holds a Ref and does nothing once the area is
    // gone.
    engine::Ref<ThrowTestArea> self(this);
    engine::TweenPtr finish = engine::Tweens::DelayedCall(m_finishDelay,
                                                          [self]
                                                          {
                                                              if (ThrowTestArea* area = self.Get())
                                                                  area->OnLevelFinish(area->TotalStars());
                                                          });
    if (finish)
        finish->SetId(engine::TweenId(this, "finish"));
}

void ThrowTestArea::AcceptCullback(float stars, bool isFinalAffected)
{
    (void)stars;
    // After a final target has reported, later reports leave the bar alone, though the finish
    // still reads TotalStars afresh.
    if (m_isStarsCalculationCompleted)
        return;
    if (BallView* ball = ballView.Get())
        ball->IsInteractable = false;
    m_isStarsCalculationCompleted = isFinalAffected;
    // Halving maps 0..2 stars to a 0..1 share: 1.2 stars show as 0.6.
    if (PopupNav* nav = Screen<PopupNav>())
        if (StepProgressView* bar = nav->stepProgressView.Get())
            bar->SetPercent(TotalStars() * 0.5f);
}

void ThrowTestArea::RegisterFields(engine::TypeBuilder<ThrowTestArea>& t)
{
    t.Field("m_aim", &ThrowTestArea::m_aim);
    t.Field("m_levelTargets", &ThrowTestArea::m_levelTargets);
    t.Field("m_finishDelay", &ThrowTestArea::m_finishDelay);
    t.Field("m_forceMultiplier", &ThrowTestArea::m_forceMultiplier);
}
