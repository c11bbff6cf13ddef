#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/motion/Tween.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>

namespace engine
{
class UiImage;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

class TextSetter;

/// The widget of an offer to watch an ad: a watch button, an optional countdown and a decline button
/// shown after a delay; reports the choice or the end of the countdown to its owner.
class WatchAdsGroup : public engine::Component
{
  public:
    enum class Event
    {
        PressAds = 0,
        PressNoThanks = 1,
        TimerOver = 2
    };
    /// Told of every reported event (with autoSend, the first one on the object or its parents).
    class IReceiver
    {
      public:
        virtual ~IReceiver() = default;
        virtual void OnWatchAdsGroupEvent(WatchAdsGroup& group, Event evt) = 0;
    };

    bool disableNoThanks = false;
    bool hasWatchTimer = false;
    engine::Ref<engine::SceneObject> watchAdsBtn;
    engine::Ref<TextSetter> watchAdsText;
    engine::Ref<TextSetter> valueText;
    engine::Ref<engine::SceneObject> noThanksBtn;
    /// Seconds of scaled time before the decline button shows.
    float noThanksDelay = 2.f;
    /// Seconds of the countdown.
    float watchTimer = 5.f;
    engine::Ref<engine::SceneObject> watchTimerGroup;
    engine::Ref<engine::UiImage> watchTimerProgressImg;
    engine::Ref<TextSetter> watchTimerProgressCounter;
    bool autoSend = false;
    /// Raised with each reported event (as its number).
    engine::SceneEvent<int> passEvent;
    engine::RoutineHandle timerRoutine;
    engine::RoutineHandle noThanksWaitRoutine;
    /// Events are reported only while set.
    bool interactable = false;
    /// Either one freezes the countdown.
    bool timerPaused = false;
    bool animating = false;

    void OnWatchAdsPressed();
    void OnNoThanksPressed();
    void StartTimer();
    void ClearTimer();
    void PauseTimer() { timerPaused = true; }
    void ResumeTimer() { timerPaused = false; }
    void OnTimerOver();
    /// Shows the group and pops the watch button in; nothing is reported until it ends.
    engine::TweenPtr AnimateShow(std::function<void()> onComplete = nullptr);
    /// Shrinks both buttons away and hides the group.
    engine::TweenPtr AnimateHide(std::function<void()> onComplete = nullptr);
    void Invoke(Event evt);

    static void RegisterFields(engine::TypeBuilder<WatchAdsGroup>& t);

  protected:
    void OnEnable() override;

  private:
    engine::Routine Countdown();
};

} // namespace TamselExtra
