#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <deque>

namespace engine
{
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// A frame-rate counter: the running average of the frames per second of the last samples, shown with
/// one decimal (the toolkit's own; not the game core's start-up frame-rate setter).
class FPS : public engine::Component
{
  public:
    /// Seconds of unscaled time between samples.
    float updateInterval = 0.2f;
    /// Samples kept for the average.
    int runningAverage = 8;
    /// Where the average goes; the text on the own object, taken at start.
    engine::Ref<engine::Text> text;
    int frameCount = 0;
    std::deque<float> fpsQueue;

    static void RegisterFields(engine::TypeBuilder<FPS>& t);

  protected:
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

  private:
    engine::Routine Sample();
    engine::RoutineHandle m_sampling;
};

} // namespace TamselExtra
