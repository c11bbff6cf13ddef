#pragma once

#include "core/ui/SingletonMono.h"
#include "engine/time/Routine.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Asks the store's in-app review service for a review once in the player's life, at the end of the
/// Polish step from a level index on, while the device is online. Kept across scene loads.
class RateUsService : public SingletonMono<RateUsService>
{
  public:
    /// Lowest level index at which the review is asked for.
    int m_showRateUsAfterLevel = 2;

    /// Starts the review flow and marks it shown when the level index reached the threshold, a
    /// connection is reported and it was never shown; otherwise does nothing.
    void TryShowRateUs();

    static void RegisterFields(engine::TypeBuilder<RateUsService>& t);

  protected:
    void OnCreate() override;

  private:
    engine::Routine IEReviewFlow();
};
