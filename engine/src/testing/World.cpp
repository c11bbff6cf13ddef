#include "engine/testing/World.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/motion/Tweens.h"
#include "engine/content/Resources.h"
#include "engine/content/Templates.h"
#include "engine/object/SceneManager.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/physics/Physics.h"
#include "engine/platform/InAppReview.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine::testing
{
namespace
{
// Module state that outlives scenes: cached assets and templates, running tweens, audio voices.
void ResetModules()
{
    Resources::UnloadAll();
    Templates::ClearCache();
    Tweens::Reset();
    Audio::Reset();
    Graphics::Reset();
    Physics::Reset();
    UiSystem::Reset();
    InAppReview::ResetForTests();
    LocalizationManager::ResetForTests();
}
} // namespace

World::World(int targetFrameRate) : m_fps(targetFrameRate)
{
    Engine::Reset();
    ResetModules();
    Time::UseVirtualClock(true);
    Application::ResetForTests();
    Preferences::ResetForTests();
    Application::SetTargetFrameRate(targetFrameRate);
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
    Step(static_cast<int>(std::ceil(seconds * static_cast<float>(m_fps) - 1e-4f)));
}

Scene* World::MakeScene(std::string_view name) { return SceneManager::CreateScene(name); }

} // namespace engine::testing
