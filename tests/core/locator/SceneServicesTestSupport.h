/*
 * Supplies the base fixture for tests that run scene services: it sets up the engine, content,
 * save folder and native bridge before each test and undoes them afterwards. Statics are reset at
 * both ends, so a test neither inherits state nor leaves any behind.
 */
#pragma once

#include "core/config/GlobalConfig.h"
#include "core/device/Device.h"
#include "core/format/UnitFormatter.h"
#include "core/locator/Globals.h"
#include "core/locator/SceneServiceTypes.h"
#include "core/native/DesktopNativeBridge.h"
#include "core/native/NativeBridge.h"
#include "core/save/DataStoreAge.h"
#include "core/settings/Settings.h"
#include "core/startup/GlobalConfigSeam.h"
#include "engine/content/Content.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace scenetest
{

/// A fresh runtime with the scene services registered, the shipped content, a desktop native bridge
/// and a save folder of its own; every static of the scene services is put back afterwards.
class SceneServicesTest : public ::testing::Test
{
  protected:
    SceneServicesTest() : world(30)
    {
        engine::RegisterEngineTypes();
        core::RegisterSceneServiceTypes();
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        std::string pattern = (std::filesystem::temp_directory_path() / "craftball-scene-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so pattern holds the real folder
        // name afterwards. On failure m_dataDir stays empty and the destructor removes nothing.
        if (::mkdtemp(pattern.data()) != nullptr)
            m_dataDir = pattern;
        engine::Application::SetPersistentDataPath(m_dataDir);
        auto desktop = std::make_unique<DesktopNativeBridge>();
        // Taken before the move, which hands ownership to NativeBridge; the pointer is good only
        // while this bridge stays installed.
        bridge = desktop.get();
        NativeBridge::Install(std::move(desktop));
        ResetStatics();
    }
    ~SceneServicesTest() override
    {
        // Runs while world still exists, as members are destroyed after this body.
        ResetStatics();
        NativeBridge::Install(nullptr);
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!m_dataDir.empty())
            std::filesystem::remove_all(m_dataDir, ec);
    }

    static void ResetStatics()
    {
        GlobalConfigSeam::ResetForTests();
        GlobalConfig::SetTranslator(nullptr);
        Device::ResetForTests();
        UnitFormatter::SetUnit(2);
        Globals::instance.Reset();
        DataStoreAge::ResetForTests();
        Velmar::Settings::ResetForTests();
        engine::Screen::ResetSafeArea();
    }

    engine::testing::World world;
    DesktopNativeBridge* bridge = nullptr;

  private:
    std::string m_dataDir;
};

} // namespace scenetest
