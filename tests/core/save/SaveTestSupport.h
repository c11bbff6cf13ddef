#pragma once

#include "core/save/DataStoreAge.h"
#include "core/save/ITrophyShelf.h"
#include "core/state/GameData.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlatformTestFolder.h"
#include "engine/testing/World.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A fresh process for the game save: engine, console capture, an empty persistent data folder.
class SaveTest : public ::testing::Test
{
  protected:
    SaveTest()
    {
        engine::Application::SetPersistentDataPath(m_folder.Path());
        DataStoreAge::ResetForTests();
        GameData::ResetForTests();
    }
    ~SaveTest() override
    {
        DataStoreAge::ResetForTests();
        GameData::ResetForTests();
    }

    // Forgets everything in memory, as a new run of the game does; the files stay.
    void Restart()
    {
        DataStoreAge::ResetForTests();
        GameData::ResetForTests();
    }

    std::string PathOf(const std::string& name) const
    {
        return engine::FileSystem::Join(m_folder.Path(), name);
    }
    bool Exists(const std::string& name) const { return engine::FileSystem::Exists(PathOf(name)); }
    std::vector<uint8_t> Bytes(const std::string& name) const
    {
        std::vector<uint8_t> bytes;
        engine::FileSystem::ReadFile(PathOf(name), bytes);
        return bytes;
    }
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(PathOf(name), bytes));
    }
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    const std::string& Folder() const { return m_folder.Path(); }

    engine::testing::World world;

  private:
    engine::testing::PlatformTestFolder m_folder;
};

// The main scene's level list and trophy shelf as the trophy loading sees them.
class FakeShelf : public ITrophyShelf
{
  public:
    struct Level
    {
        std::string id;
        std::string shelfName; // empty: the shelf has no entry, the level's id stands in
        bool accepts = true;
    };
    std::vector<Level> levels;

    int LevelCount() const override { return static_cast<int>(levels.size()); }
    std::string LevelId(int position) const override { return levels[position].id; }
    std::string GetNameById(int position) const override
    {
        const Level& level = levels[position];
        return level.shelfName.empty() ? level.id : level.shelfName;
    }
    bool IsTrophyExist(const TrophyViewData& record) const override
    {
        for (const Level& level : levels)
            if (GetNameByLevel(level) == record.levelName)
                return level.accepts;
        return false;
    }

  private:
    static std::string GetNameByLevel(const Level& level)
    {
        return level.shelfName.empty() ? level.id : level.shelfName;
    }
};
