/*
 * Gives a test a freshly reset engine that runs on a virtual clock and advances only by the frames
 * it steps. Since the engine state is shared by the process, two worlds must not be alive
 * together.
 */
#include "engine/testing/World.h"

#include "engine/app/Modules.h"
#include "engine/frame/Engine.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"

#include <cmath>

namespace engine::testing
{

World::World(int targetFrameRate) : m_fps(targetFrameRate)
{
    Engine::Reset();
    ResetModules();
    Time::UseVirtualClock(true);
    Application::ResetForTests();
    Preferences::ResetForTests();
    Application::SetTargetFrameRate(targetFrameRate);
    // Created last, so capturing begins after the resets.
    m_capture = std::make_unique<ConsoleCapture>();
}

World::~World()
{
    Engine::Reset();
    ResetModules();
    m_capture.reset();
}

void World::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        Engine::Step();
}

void World::StepSeconds(float seconds)
{
    // Rounds up to whole frames: at 60 frames per second, 0.51 seconds is 30.6 and steps 31. The
    // small deduction keeps a product just above a whole number from costing an extra frame.
    Step(static_cast<int>(std::ceil(seconds * static_cast<float>(m_fps) - 1e-4f)));
}

Scene* World::MakeScene(std::string_view name)
{
    return SceneManager::CreateScene(name);
}

} // namespace engine::testing
