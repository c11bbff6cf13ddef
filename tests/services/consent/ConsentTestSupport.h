#pragma once

#include "core/CoreTestSupport.h"
#include "engine/content/Content.h"
#include "engine/object/Component.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "game/GameTypes.h"
#include "services/consent/GdprController.h"
#include "services/consent/IAsyncProcessor.h"

#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace consenttest
{

/// A component that hosts the region check's routine.
class RoutineHost : public engine::Component, public GDPR::IAsyncProcessor
{
  public:
    engine::RoutineHandle StartAsync(engine::Routine routine) override
    {
        return StartRoutine(std::move(routine));
    }
};

/// Records the three consent notices as "ads(1)", "analytics(0)", "accepted".
class NoticeRecorder
{
  public:
    explicit NoticeRecorder(std::vector<std::string>& into) : m_into(into)
    {
        GDPR::GdprController::ShareAdvertisementDataValueSet().Add(
            [this](bool v) { m_into.push_back("ads(" + std::to_string(v) + ")"); });
        GDPR::GdprController::ShareAnalyticsDataValueSet().Add(
            [this](bool v) { m_into.push_back("analytics(" + std::to_string(v) + ")"); });
        GDPR::GdprController::PrivacyPolicyAccepted().Add([this] { m_into.push_back("accepted"); });
    }

  private:
    std::vector<std::string>& m_into;
};

/// A fresh runtime with the game's types, the shipped content, recording analytics clients under the
/// five live bits, a loopback check server and clean consent notices.
class ConsentTest : public ::testing::Test
{
  protected:
    ConsentTest()
    {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        engine::Application::SetPersistentDataPath(folder.Path());
    }
    ~ConsentTest() override { GDPR::GdprController::ResetForTests(); }

    /// Steps frames until the condition holds. Callers freeze scaled time, so the frame count means
    /// nothing to the region check; the wall-clock bound only keeps a broken transfer from hanging, and
    /// the short sleep leaves a loaded machine's loopback server time to answer.
    bool StepUntil(const std::function<bool()>& condition)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until)
        {
            if (condition())
                return true;
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    engine::testing::World world;
    coretest::Recording recording;
    coretest::CoreStatics statics{recording, 5};
    coretest::TempFolder folder;
    testsupport::LoopbackServer server;
};

} // namespace consenttest
