#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/motion/Tween.h"
#include "toolkit/components/QuickAnimBase.h"

namespace TamselExtra
{

/// The quick animations that hand their value to one tween: the events it raises and the tagging every
/// such tween gets (the component's id, its clock, its ease and its two events).
class TweenAnimBase : public QuickAnimBase
{
  public:
    /// Raised when the tween starts (after its delay).
    engine::SceneEvent<> onStart;
    /// Raised when the tween completes.
    engine::SceneEvent<> onComplete;

    static void RegisterFields(engine::TypeBuilder<TweenAnimBase>& t);

  protected:
    /// Tags a new tween as this component's, with the component's ease curve unless `customEase` is false.
    engine::TweenPtr Tag(engine::TweenPtr tween, bool customEase = true);
    /// Kills this component's tweens.
    void KillTweens();
    void DoAnim() override {}
};

} // namespace TamselExtra
