#pragma once

#include "../RoadTestSupport.h"

#include "core/config/ConfigManager.h"
#include "core/device/CameraScale.h"
#include "core/save/ITrophyShelf.h"
#include "core/save/TrophyViewData.h"
#include "crafting/input/BaseInputLogic.h"
#include "crafting/input/InputController.h"
#include "crafting/testarea/AbstractTestArea.h"
#include "crafting/testarea/BallView.h"
#include "crafting/testarea/TestAreaManager.h"
#include "crafting/testarea/TestAreasConfig.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "screens/tutorial/PopupTestTutorial.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace areatest
{

/// The test tutorial, counting its openings and closings.
class CountingTutorial : public PopupTestTutorial
{
  public:
    void OnOpen() override { ++opens; }
    void OnClose() override { ++closes; }
    int opens = 0;
    int closes = 0;
};

/// The trophy room, keeping every record it is handed (or failing, when told to).
class RecordingShelf : public TrophiesShelfController
{
  public:
    void SaveTrophy(const TrophyResultData& data) override
    {
        saved.push_back(data);
        if (fail)
            throw std::runtime_error("the trophy file is locked");
    }
    std::vector<TrophyResultData> saved;
    bool fail = false;
};

/// The level list and shelf as the trophy files see them: every level of the road's list.
class RoadShelf : public ITrophyShelf
{
  public:
    explicit RoadShelf(const LevelsConfig& levels) : m_levels(levels) {}
    int LevelCount() const override { return static_cast<int>(m_levels.m_levels.size()); }
    std::string LevelId(int position) const override
    {
        return m_levels.m_levels[static_cast<size_t>(position)].m_level_id;
    }
    std::string GetNameById(int position) const override { return LevelId(position); }
    bool IsTrophyExist(const TrophyViewData& record) const override
    {
        for (const Level& level : m_levels.m_levels)
            if (level.m_level_id == record.levelName)
                return true;
        return false;
    }

  private:
    const LevelsConfig& m_levels;
};

/// An area whose star rule is a number the test sets; counts its (de)initialisations.
class ProbeArea : public AbstractTestArea
{
  public:
    float TotalStars() const override { return stars; }
    void Initialize() override { ++initializes; }
    void DeInitialize() override { ++deinitializes; }
    using AbstractTestArea::SetInputActive;

    float stars = 0.f;
    int initializes = 0;
    int deinitializes = 0;
};

/// The level road's main scene plus what the test areas use: the tutorial, the feedback effects
/// (positive 0.5 s, negative 0.7 s), a recording trophy room, the test-area manager under "TestAreas"
/// at z = 60 and the configuration manager with an empty area table.
class TestAreaTest : public roadtest::RoadTest
{
  protected:
    TestAreaTest()
    {
        DataStoreAge::SetTrophyShelf([this] { return &roadShelf; });
    }
    ~TestAreaTest() override
    {
        DataStoreAge::SetTrophyShelf({});
        engine::Tweens::KillAll();
    }

    void BuildTools(screenstest::Construction& construction) override
    {
        (void)construction;
        engine::SceneObject* popups = fx->GetSceneObject()->Parent();
        tutorial = Add<CountingTutorial>("Tutorial", popups);
        tutorial->GetSceneObject()->SetActive(false);
        positive = Add<engine::ParticleSystem>("Positive", fx->GetSceneObject());
        negative = Add<engine::ParticleSystem>("Negative", fx->GetSceneObject());
        positive->duration = 0.5f;
        negative->duration = 0.7f;
        for (engine::ParticleSystem* effect : {positive, negative})
        {
            effect->looping = false;
            effect->playOnAwake = false;
        }
        fx->m_positiveFeedback = positive;
        fx->m_negativeFeedback = negative;
        shelf = Add<RecordingShelf>("Trophies");
        globals->trophiesShelfController = shelf;
        configs = globals->GetSceneObject()->AddComponent<ConfigManager>();
        configs->m_testAreasConfig = &areaTable;
        globals->configManager = configs;
        engine::SceneObject* areas = Make("TestAreas");
        areas->GetTransform()->SetPosition({0.f, 0.f, 60.f});
        manager = areas->AddComponent<TestAreaManager>();
        globals->previewAreaManager = manager;
    }

    /// A code-built probe area under the manager: its camera pose, a ball of radius 0.3 resting 0.5
    /// above the area's origin, an input controller with the throw strategy.
    ProbeArea* MakeProbe()
    {
        screenstest::Construction construction;
        engine::SceneObject* root = Make("Probe", manager->GetSceneObject());
        root->GetTransform()->SetLocalPosition({0.f, 0.f, 0.f});
        engine::SceneObject* camObject = Make("CamView", root);
        camObject->GetTransform()->SetLocalPosition({0.f, 2.f, -4.f});
        camObject->GetTransform()->SetEulerAngles({12.f, 0.f, 0.f});
        auto* cam = camObject->AddComponent<engine::Camera>();
        cam->SetEnabled(false);
        auto* scale = camObject->AddComponent<CameraScale>();
        scale->SetPpu(32);
        engine::SceneObject* ballObject = Make("Ball", root);
        ballObject->GetTransform()->SetLocalPosition({0.f, 0.5f, 0.f});
        ballObject->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        auto* ball = ballObject->AddComponent<BallView>();
        ball->meshFilter = ballObject->AddComponent<engine::MeshFilter>();
        ball->meshFilter->SetSharedMesh(engine::MeshShapes::Sphere(0.3f, 60));
        ball->meshRenderer = ballObject->AddComponent<engine::MeshRenderer>();
        ball->meshCollider = ballObject->AddComponent<engine::MeshCollider>();
        ball->rb = ballObject->AddComponent<engine::Rigidbody>();
        input = root->AddComponent<InputController>();
        input->m_inputLogic = &throwLogic;
        auto* area = root->AddComponent<ProbeArea>();
        area->m_inputController = input;
        area->ballView = ball;
        area->camView = cam;
        area->m_movingTime = 1.f;
        return area;
    }

    /// The level's model (the first level's ball), shown as the level start does.
    ModelView* ShowModel()
    {
        model->ShowTemplate();
        return model->CurrentModel();
    }

    RoadShelf roadShelf{levelList};
    TestAreasConfig areaTable;
    ThrowInputLogic throwLogic;
    CountingTutorial* tutorial = nullptr;
    engine::ParticleSystem* positive = nullptr;
    engine::ParticleSystem* negative = nullptr;
    RecordingShelf* shelf = nullptr;
    ConfigManager* configs = nullptr;
    TestAreaManager* manager = nullptr;
    InputController* input = nullptr;
};

} // namespace areatest
