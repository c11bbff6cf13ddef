#pragma once

#include "crafting/drawing/Stain.h"
#include "crafting/testarea/AbstractTestArea.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Ref.h"

#include <vector>

/// The stain area: the crafted ball scrapes stains off the floor; every m_delayBeforeUpdateProgressBar
/// seconds the stains are measured, and the level ends with 2 stars once all of them are clean.
class DrawableTestArea : public AbstractTestArea
{
  public:
    /// Weighted progress within this of 1 counts as clean: the sum of rounded shares may miss 1 by a
    /// few units of the last place.
    static constexpr float FinishTolerance = 1e-4f;

    float TotalStars() const override { return 2.f * m_currentProgress; }
    float CurrentProgress() const { return m_currentProgress; }

    /// One measurement: the weighted progress of the stains, shown on the step bar; the finish at 1.
    void HandleCleaningResult();
    void OnInputDown();
    void OnInputUp();

    static void RegisterFields(engine::TypeBuilder<DrawableTestArea>& t);

    std::vector<engine::Ref<Brenwick::Models::Stain>> m_stains;
    float m_delayBeforeUpdateProgressBar = 0.3f;
    bool m_isCompleted = false;
    float m_currentProgress = 0.f;

  protected:
    void Initialize() override;
    void DeInitialize() override;

  private:
    engine::Routine ProgressRoutine();

    engine::MulticastEvent<>::Token m_downToken{}, m_upToken{};
    bool m_subscribed = false;
    bool m_reportedNoWeight = false;
};
