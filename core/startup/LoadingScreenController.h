#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/UiImage.h"

namespace engine
{
class Sprite;
}

/// The loading bar: the shown value approaches the current target at m_speed per second, and the bar
/// image's fill amount shows it.
class LoadingScreenController : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<LoadingScreenController>& t);

    /// Shows the platform icon, activates the screen, resets the bar to 0 with target 1 and starts the
    /// bar routine.
    void Initialize();
    /// The shown value restarts from the previous target and heads for percent.
    void ChangeProgress(float percent);
    /// Stops the bar routine and shows a full bar.
    void EndProgress();
    /// Stops the bar routine and deactivates the screen.
    void DeInitialize();
    /// Stops the bar routine.
    void StopProgress();
    /// The value shown now.
    float Progress() const { return m_percentValue; }
    /// What the bar shows (0 to 1).
    float BarValue() const { return barValue; }

    /// The bar: a filled image whose fill amount is the bar value (optional).
    engine::Ref<engine::UiImage> m_progressBar;
    float m_speed = 0.5f;
    engine::Sprite* m_iosIcon = nullptr;
    engine::Sprite* m_androidIcon = nullptr;
    /// Where the platform icon is shown (optional).
    engine::Ref<engine::UiImage> m_iconImage;
    float m_percentValue = 0;
    float m_oldValue = 0;
    float m_progress = 1;

  private:
    engine::Routine IEProgress();
    void SetBar(float value);

    engine::RoutineHandle m_barRoutine;
    float barValue = 0;
};
