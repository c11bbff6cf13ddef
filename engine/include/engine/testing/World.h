#pragma once

#include "engine/core/Console.h"

#include <memory>
#include <string_view>

namespace engine
{
class Scene;
}

namespace engine::testing
{

/// A fresh runtime for one test: resets every engine module on construction and destruction, runs the
/// virtual clock, captures the console, and steps frames so any behaviour can be driven frame by frame
/// without a window.
class World
{
  public:
    explicit World(int targetFrameRate = 60);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Runs frames of the frame loop.
    void Step(int frames = 1);
    /// Runs as many frames as the seconds of unscaled time need (rounded up).
    void StepSeconds(float seconds);
    /// Creates an empty scene (made active when none is).
    Scene* MakeScene(std::string_view name = "Test");
    /// The console lines of this test.
    ConsoleCapture& Log() { return *m_capture; }

  private:
    std::unique_ptr<ConsoleCapture> m_capture;
    int m_fps;
};

} // namespace engine::testing
