/*
 * Runs the stain-cleaning level: a repeating routine measures the stains, shows their weighted
 * progress on the step bar and ends the level when it reaches 1. Pointer events only steer the
 * tutorial hint and never measure anything. Both paths share m_currentProgress, which TotalStars
 * also reads, so it has to be updated before the finish is reported.
 */
#include "crafting/drawing/DrawableTestArea.h"

#include "crafting/flow/LevelScreens.h"
#include "crafting/input/InputController.h"
#include "engine/core/Console.h"
#include "screens/hud/StepProgressView.h"
#include "screens/menu/PopupNav.h"
#include "screens/tutorial/PopupTestTutorial.h"

#include <algorithm>

void DrawableTestArea::Initialize()
{
    if (PopupTestTutorial* tutorial = crafting::LevelScreen<PopupTestTutorial>())
        tutorial->InitializeTutorial(false);
    StartRoutine(ProgressRoutine());
    if (::InputController* input = m_inputController.Get())
    {
        // The callbacks hold a Ref instead of a raw this, so an event that arrives after the area
        // is gone does nothing.
        const engine::Ref<DrawableTestArea> self(this);
        m_downToken = input->SubscribeInputDown(
            [self]
            {
                if (DrawableTestArea* area = self.Get())
                    area->OnInputDown();
            });
        m_upToken = input->SubscribeInputUp(
            [self]
            {
                if (DrawableTestArea* area = self.Get())
                    area->OnInputUp();
            });
        m_subscribed = true;
    }
}

void DrawableTestArea::DeInitialize()
{
    // The tokens mean something only after a subscription, hence the check of m_subscribed.
    if (::InputController* input = m_inputController.Get(); input && m_subscribed)
    {
        input->UnsubscribeInputDown(m_downToken);
        input->UnsubscribeInputUp(m_upToken);
    }
    m_subscribed = false;
}

engine::Routine DrawableTestArea::ProgressRoutine()
{
    for (;;)
    {
        // Waiting first spaces out the measurements, since each one makes the stains count texture
        // pixels again.
        co_await engine::WaitForSeconds(m_delayBeforeUpdateProgressBar);
        HandleCleaningResult();
    }
}

void DrawableTestArea::HandleCleaningResult()
{
    // Weights are relative: stains weighing 1 and 3 at progress 1 and 0.5 give 0.25 + 0.375 =
    // 0.625. Empty references are left out of both sums.
    float weights = 0.f;
    for (const auto& stain : m_stains)
        if (stain)
            weights += stain->ProgressWeight();
    float progress = 0.f;
    if (weights > 0.f)
    {
        for (const auto& stain : m_stains)
            if (stain)
                progress += stain->ProgressWeight() / weights * stain->Progress();
    }
    else if (!m_reportedNoWeight)
    {
        engine::Console::LogError("DrawableTestArea: the stains weigh nothing; the area cannot be cleaned");
        m_reportedNoWeight = true;
    }
    // Rounded shares may add up to a hair over or under 1: over would count as a third star, under
    // would leave a clean floor unfinished.
    progress = std::clamp(progress, 0.f, 1.f);
    const bool clean = progress >= 1.f - FinishTolerance;
    m_currentProgress = clean ? 1.f : progress;
    if (PopupNav* nav = crafting::LevelScreen<PopupNav>())
        if (StepProgressView* bar = nav->stepProgressView.Get())
            bar->SetPercent(m_currentProgress);
    if (clean && !m_isLevelEnded)
    {
        // This also ends ProgressRoutine, the loop that makes these calls. m_currentProgress is
        // already exactly 1 here, so TotalStars gives 2.
        StopAllRoutines();
        OnLevelFinish(TotalStars());
    }
}

void DrawableTestArea::OnInputDown()
{
    HideTutorial();
}

void DrawableTestArea::OnInputUp()
{
    // The hint returns only if the latest measurement found nothing scraped; that value can be one
    // measuring interval old.
    if (m_currentProgress <= 0.f)
        ShowTutorial(false);
}

void DrawableTestArea::RegisterFields(engine::TypeBuilder<DrawableTestArea>& t)
{
    t.Field("m_stains", &DrawableTestArea::m_stains);
    t.Field("m_delayBeforeUpdateProgressBar", &DrawableTestArea::m_delayBeforeUpdateProgressBar);
    t.Field("m_isCompleted", &DrawableTestArea::m_isCompleted);
    t.Field("m_currentProgress", &DrawableTestArea::m_currentProgress);
}
