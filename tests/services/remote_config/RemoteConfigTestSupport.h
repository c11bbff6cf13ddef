#pragma once

#include "core/CoreTestSupport.h"
#include "engine/content/Content.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/World.h"
#include "game/GameTypes.h"
#include "services/ServicesTestSupport.h"
#include "services/remote_config/FirebaseConfig.h"
#include "services/remote_config/FirebaseEventsHandler.h"
#include "services/remote_config/FirebaseManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace remotetest
{

using Status = engine::IRemoteConfigService::DependencyStatus;
using Outcome = engine::IRemoteConfigService::TaskOutcome;

/// A fresh runtime with the game's types and content, recording analytics clients under the five live
/// bits (analytics4 is AppMetrica, analytics5 Amplitude), a scripted remote-configuration service, and
/// a manager with its events handler on an object of their own.
class RemoteConfigTest : public ::testing::Test
{
  protected:
    RemoteConfigTest()
    {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        engine::Application::SetPersistentDataPath(folder.Path());
        FirebaseEventsHandler::AffectedParameters().clear();
    }
    ~RemoteConfigTest() override { FirebaseEventsHandler::AffectedParameters().clear(); }

    /// The manager (and the events handler, which subscribes on its first frame).
    FirebaseManager* MakeManager(bool withHandler = true)
    {
        engine::SceneObject* object = engine::SceneObject::Create("Firebase");
        manager = object->AddComponent<FirebaseManager>();
        manager->m_firebaseOptions = engine::Ref<FirebaseConfig>(&options);
        if (withHandler)
            object->AddComponent<FirebaseEventsHandler>();
        world.Step();
        return manager;
    }

    /// Runs the chain to a ready service whose fetch is still pending.
    void MakeReady()
    {
        manager->CheckAndFixDependencies(nullptr);
        sdks.remoteConfig->AnswerDependencies(Status::Available);
    }

    engine::testing::World world;
    coretest::Recording recording;
    coretest::CoreStatics statics{recording, 5};
    coretest::TempFolder folder;
    servicestest::InstalledSdks sdks;
    FirebaseConfig options;
    FirebaseManager* manager = nullptr;
};

} // namespace remotetest
