#pragma once

#include "core/CoreTestSupport.h"
#include "core/locator/Globals.h"
#include "core/locator/SceneServicesTestSupport.h"
#include "core/state/GameData.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "game/GameTypes.h"
#include "services/consent/GdprRoot.h"

#include <algorithm>
#include <string>
#include <vector>

namespace screenstest
{

/// A main scene under construction: objects and components are made and wired between Begin and
/// End, so the creation callbacks (the locator's, the registry's) see their fields.
class ScreensTest : public scenetest::SceneServicesTest
{
  protected:
    ScreensTest() : statics(recording, 5)
    {
        game::RegisterGameTypes();
        GameData::ResetForTests();
        GDPR::GdprRoot::Instance.Reset();
        scene = world.MakeScene("MainScene");
    }
    ~ScreensTest() override
    {
        GameData::ResetForTests();
        GDPR::GdprRoot::Instance.Reset();
        engine::Time::SetTimeScale(1.f);
    }

    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr)
    {
        return parent ? engine::SceneObject::Create(name, parent->GetTransform())
                      : engine::SceneObject::Create(name, scene);
    }
    template <typename T> T* Add(const std::string& name, engine::SceneObject* parent = nullptr)
    {
        return Make(name, parent)->AddComponent<T>();
    }

    /// Captured lines of a level that contain text.
    size_t CountLog(engine::LogLevel level, const std::string& text)
    {
        const std::vector<std::string> lines = world.Log().Texts(level);
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                                 [&](const std::string& line)
                                                 { return line.find(text) != std::string::npos; }));
    }

    /// The analytics events that reached the first recording client, by name.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        for (const std::string& entry : recording.Entries())
            if (entry.rfind("analytics4.LogEvent(", 0) == 0)
                events.push_back(entry.substr(20, entry.find_first_of(",)", 20) - 20));
        return events;
    }

    coretest::Recording recording;
    coretest::CoreStatics statics;
    engine::Scene* scene = nullptr;
};

/// Construction of a batch of objects: creation callbacks run when it ends.
struct Construction
{
    Construction() { engine::SceneObject::BeginConstruction(); }
    ~Construction() { End(); }
    void End()
    {
        if (open)
            engine::SceneObject::EndConstruction();
        open = false;
    }
    bool open = true;
};

} // namespace screenstest
