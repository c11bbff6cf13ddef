/*
 * Builds a small trophy room scene in code and gives tests the handles and helpers to drive it.
 * Build creates the levels, shelves, trophies, cameras and screens and then publishes them through
 * Globals, so a test calls it before using the pointers below. Records made here match the slots
 * by name and index, and the number of their paint entries decides which view they fit. The game
 * manager counts restarts, which lets a test see that a level would start without leaving the
 * scene.
 */
#pragma once

#include "screens/ScreensTestSupport.h"

#include "core/locator/CurrentCameraView.h"
#include "core/save/DataStoreAge.h"
#include "core/save/TrophyViewData.h"
#include "crafting/camera/GameViewCamera.h"
#include "crafting/level/LevelsConfig.h"
#include "crafting/testarea/TrophyResultData.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "crafting/trophy/Trophy.h"
#include "crafting/trophy/TrophyView.h"
#include "engine/math/Vector4.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/popups/PopupManager.h"
#include "screens/trophies/PopupRestartTrophy.h"
#include "screens/trophies/PopupTrophies.h"

#include <algorithm>
#include <string>
#include <vector>

namespace trophytest
{

/// The level flow, counting the reloads instead of reloading.
class RecordingGameManager : public GameManager
{
  public:
    // Does not call the base class, so the scene stays alive and the checks after a restart still
    // have their objects.
    void Restart() override { ++restarts; }
    int restarts = 0;
};

/// A main scene with a trophy room made in code: a level list of `levels` levels ("l0", "l1", ...), a
/// room with `shelves` shelves and one slot per level (win and lose trophies whose ball has `vertices`
/// vertices; the bonus view of the levels in `bonusLevels` has `vertices` + 1), the room camera, the
/// game camera, the level flow and the two room screens. The trophies load through the room itself.
class TrophyRoomTest : public screenstest::ScreensTest
{
  protected:
    // Connected before a test can store or load a record, since stored records are checked against
    // the room.
    TrophyRoomTest() { TrophiesShelfController::ConnectToSave(); }

    // The positions do not matter to these tests; just the vertex count decides whether a record
    // fits.
    engine::Mesh* MakeMesh(int vertexCount)
    {
        engine::Mesh* mesh = engine::Mesh::Create();
        mesh->SetVertices(std::vector<engine::Vector3>(static_cast<size_t>(vertexCount)));
        return mesh;
    }

    TrophyView* MakeView(const std::string& name, engine::SceneObject* parent, int vertexCount)
    {
        auto* view = Add<TrophyView>(name, parent);
        engine::SceneObject* object = view->GetSceneObject();
        view->meshFilter = object->AddComponent<engine::MeshFilter>();
        view->meshFilter->SetSharedMesh(MakeMesh(vertexCount));
        view->meshRenderer = object->AddComponent<engine::MeshRenderer>();
        view->meshRenderer->SetSharedMaterial(material);
        return view;
    }

    // Makes one trophy with a base view and, on request, a bonus view. The extra bonus vertex
    // makes the two tell apart by count: 24 entries fit the base and 25 the bonus.
    Trophy* MakeTrophy(const std::string& name, engine::Transform* shelf, bool bonus)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name, shelf);
        // A position that is no slot's place, so a trophy the room forgot to move is noticed.
        object->GetTransform()->SetLocalPosition({1.f, 2.f, 3.f});
        auto* trophy = object->AddComponent<Trophy>();
        trophy->m_baseTrophy = MakeView("Base", object, vertices);
        if (bonus)
            trophy->m_bonusTrophy = MakeView("Bonus", object, vertices + 1);
        // Hidden at first, so a trophy that is active later was shown by the room.
        object->SetActive(false);
        return trophy;
    }

    // Creates the whole scene but does not initialize the room, which leaves a test free to change
    // slots or levels first. It adds to the room's lists of a new scene, so it is meant to run
    // once per test. Default arguments belong to the type of the call, so an override should
    // repeat the same ones.
    virtual void Build(int levels = 12, int shelves = 2, std::vector<int> bonusLevels = {})
    {
        // Stays in scope until Build returns, so the objects are created and wired up within its
        // lifetime.
        screenstest::Construction construction;
        material = engine::Material::Create("Unlit/Color");
        levelList.m_levels.clear();
        for (int i = 0; i < levels; ++i)
        {
            Level level;
            level.m_level_id = "l" + std::to_string(i);
            levelList.m_levels.push_back(level);
        }
        globals = Make("Globals")->AddComponent<Globals>();
        // Points at the fixture's own list, so a test that changes levelList changes what the room
        // reads.
        globals->m_levelsConfig = &levelList;
        game = Add<RecordingGameManager>("GameManager");
        camera = Add<CurrentCameraView>("RoomCamera");
        camera->m_camera = camera->GetSceneObject()->AddComponent<engine::Camera>();
        camera->GetSceneObject()->SetActive(false);
        gameCamera = Add<GameViewCamera>("GameCamera");
        gameCamera->cam = gameCamera->GetSceneObject()->AddComponent<engine::Camera>();
        gameCamera->GetTransform()->SetPosition({0.f, 1.f, -10.f});

        room = Add<TrophiesShelfController>("TrophyRoom");
        // Away from the origin, so that mixing up local and world positions gives a visible error.
        room->GetTransform()->SetPosition({100.f, 0.f, 0.f});
        for (int s = 0; s < shelves; ++s)
        {
            engine::SceneObject* shelf = Make("Shelf" + std::to_string(s), room->GetSceneObject());
            shelf->GetTransform()->SetLocalPosition({50.f * s, 0.f, 0.f});
            room->m_shelfs.push_back(shelf->GetTransform());
        }
        for (int i = 0; i < levels; ++i)
        {
            const bool bonus = std::find(bonusLevels.begin(), bonusLevels.end(), i) != bonusLevels.end();
            // Trophies start under the first shelf whatever their slot, or under the room if there
            // is no shelf. Moving them to their own shelf is the room's work.
            engine::Transform* shelf =
                room->m_shelfs.empty() ? room->GetTransform() : room->m_shelfs[0].Get();
            TrophyData slot;
            slot.m_levelName = "l" + std::to_string(i);
            slot.m_winTrophy = MakeTrophy("Win" + std::to_string(i), shelf, bonus);
            slot.m_loseTrophy = MakeTrophy("Lose" + std::to_string(i), shelf, bonus);
            room->m_trophies.push_back(slot);
        }
        room->m_cameraOffset = {0.f, 5.f, -20.f};
        room->m_previewOffset = {0.f, 0.f, -2.f};
        room->m_zoomOffset = {0.f, 0.f, -10.f};
        // The flight tests choose their run times to go with this value; a longer zoom needs
        // longer runs there.
        room->m_zoomTime = 0.5f;
        room->m_trophiesShelfOffset = {0.f, -8.f, -80.f};
        room->m_targetRotation = {0.f, 0.f, 0.f};

        engine::SceneObject* root = Make("Popups");
        auto* popups = root->AddComponent<PopupManager>();
        trophiesScreen = Add<PopupTrophies>("Trophies", root);
        restartScreen = Add<PopupRestartTrophy>("Restart", root);
        restartScreen->m_canvasGropup = restartScreen->GetSceneObject()->AddComponent<engine::CanvasGroup>();
        restartScreen->m_restartButton = Make("ReplayButton", restartScreen->GetSceneObject());
        trophiesScreen->GetSceneObject()->SetActive(false);
        restartScreen->GetSceneObject()->SetActive(false);
        // Comes after the standard screens and before the globals are set, so an override can add
        // to the root but cannot yet reach the room through Globals.
        AddScreens(root);

        globals->popupManager = popups;
        globals->gameManager = game;
        globals->currentCameraView = camera;
        globals->gameViewCamera = gameCamera;
        globals->trophiesShelfController = room;
    }

    /// More screens of a test, made with the others (the registry lists the screens there are when it
    /// is built).
    virtual void AddScreens(engine::SceneObject*) {}

    /// Runs frames until `seconds` more of game time went by.
    void Run(float seconds)
    {
        // The small reduction keeps rounding in the summed frame times from costing one more
        // frame.
        const double end = engine::Time::TimeSinceStartAsDouble() + seconds - 1e-6;
        // The frame limit ends the loop even if game time stands still, for example while it is
        // scaled to zero.
        for (int i = 0; i < 100000 && engine::Time::TimeSinceStartAsDouble() < end; ++i)
            world.Step();
    }

    /// A stored record of level i (as a finished area would store it).
    static TrophyViewData Record(int level, bool success, int uvCount = 0, bool bonus = false)
    {
        // With no paint entries the record fits any base view, which is why most tests leave
        // uvCount at 0. A bonus record of the default room needs 25.
        TrophyViewData record;
        record.levelName = "l" + std::to_string(level);
        record.levelId = level;
        record.isLevelSuccess = success;
        record.isBonusLevel = bonus;
        record.starsCount = 3;
        record.uvs.resize(static_cast<size_t>(uvCount));
        return record;
    }

    // Looks in the authored list, not the sorted one, so the index is the level only as long as a
    // test leaves m_trophies in the order Build made.
    Trophy* Win(int level) const { return room->m_trophies[static_cast<size_t>(level)].m_winTrophy.Get(); }
    Trophy* Lose(int level) const { return room->m_trophies[static_cast<size_t>(level)].m_loseTrophy.Get(); }

    // Read while Build makes the meshes, so a change after that no longer reaches the views.
    int vertices = 24;
    engine::Material* material = nullptr;
    LevelsConfig levelList;
    Globals* globals = nullptr;
    RecordingGameManager* game = nullptr;
    CurrentCameraView* camera = nullptr;
    GameViewCamera* gameCamera = nullptr;
    TrophiesShelfController* room = nullptr;
    PopupTrophies* trophiesScreen = nullptr;
    PopupRestartTrophy* restartScreen = nullptr;
};

} // namespace trophytest
