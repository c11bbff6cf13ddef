/*
 * Builds the small scene that the crafting tests run in and keeps pointers to its parts. The
 * constructor creates the skin shops and their items, the Globals locator, the model controller,
 * the camera rig and the ball, links them through the locator's fields, and steps one frame. Tests
 * built on it act on those pointers and aim at the ball with RayAt. The view points at the
 * fixture's own config, and the shops point at items that are fixture members, so these must live
 * as long as the scene is in use.
 */
#pragma once

#include "core/config/GlobalConfig.h"
#include "core/locator/Globals.h"
#include "crafting/CraftingTypes.h"
#include "crafting/camera/GameViewCamera.h"
#include "crafting/model/ModelController.h"
#include "crafting/model/ModelView.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "screens/shop/AbstractCost.h"
#include "screens/shop/ColorData.h"
#include "screens/shop/PatternData.h"
#include "screens/shop/ShopColorManager.h"
#include "screens/shop/ShopPatternManager.h"
#include "screens/shop/ShopTestSupport.h"
#include "screens/shop/ShopTextureManager.h"
#include "screens/shop/TextureData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace craftingtest
{

/// The crafting corner of the main scene over a fresh save: the locator, the step machine with a ball
/// of radius 0.5 at the origin (collider on, as from the hammer step), the game camera 5 units in front
/// of it looking along +z, and the three skin shops with two free items each.
class CraftingTest : public shoptest::ShopTest
{
  protected:
    CraftingTest()
    {
        crafting::RegisterCraftingTypes();
        config.areaHammer = 0.25f;
        config.areaSandPaper = 0.25f;
        config.areaPaint = 0.25f;

        shops = engine::SceneObject::Create("Shops");
        textureShop = shops->AddComponent<ShopTextureManager>();
        colorShop = shops->AddComponent<ShopColorManager>();
        patternShop = shops->AddComponent<ShopPatternManager>();
        // Runs after the three shops exist, since its last lines write their item lists.
        MakeItems();

        globals = engine::SceneObject::Create("Globals")->AddComponent<Globals>();
        controller = engine::SceneObject::Create("ModelController")->AddComponent<ModelController>();
        globals->modelController = controller;
        // The locator's fields are filled before the single frame at the end of this constructor,
        // so code that runs in that frame and looks through Globals finds the shops, the
        // controller and the camera.
        globals->shopTextureManager = textureShop;
        globals->shopColorManager = colorShop;
        globals->shopPatternManager = patternShop;

        auto* rig = engine::SceneObject::Create("GameCamera");
        rig->GetTransform()->SetPosition({0.f, 0.f, -5.f});
        auto* camera = rig->AddComponent<engine::Camera>();
        camera->SetAspect(540.f / 960.f);
        gameCamera = rig->AddComponent<GameViewCamera>();
        gameCamera->cam = camera;
        gameCamera->dataPaper = GameViewCamera::Data({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f});
        // Both poses are the same, so a switch between paper and ball leaves the view where it is.
        gameCamera->dataBall = gameCamera->dataPaper;
        gameCamera->SetData(gameCamera->dataPaper);
        globals->gameViewCamera = gameCamera;

        model = MakeModel();
        controller->currentModel = model;
        world.Step(); // the shops settle their choices on their first frame, before any view refreshes
    }

    // The locator instance is static and would outlast this test, so it is cleared to keep the
    // next one from finding objects of a scene that is gone.
    ~CraftingTest() override { Globals::instance.Reset(); }

    // Returns a view whose filter and collider share one mesh, so a ray hits the same surface that
    // is drawn. The controller is not told about the result here; the constructor does that. A
    // test that calls this again replaces the mesh member and must assign currentModel itself.
    ModelView* MakeModel()
    {
        mesh = engine::MeshShapes::Sphere(0.5f, 600);
        auto* object = engine::SceneObject::Create("Model");
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(modelMaterial);
        auto* collider = object->AddComponent<engine::MeshCollider>();
        collider->SetSharedMesh(mesh);
        auto* view = object->AddComponent<ModelView>();
        view->meshRenderer = renderer;
        view->meshCollider = collider;
        view->Setup();
        view->m_globalConfig = &config;
        // Comes after Setup, so the collider ends up on whatever state Setup leaves it in.
        collider->SetEnabled(true);
        return view;
    }

    /// A ray from far in front toward the ball at height y (a miss above 0.5).
    static engine::Ray RayAt(float x, float y) { return engine::Ray({x, y, -5.f}, {0.f, 0.f, 1.f}); }

    GlobalConfig config;
    engine::SceneObject* shops = nullptr;
    ShopTextureManager* textureShop = nullptr;
    ShopColorManager* colorShop = nullptr;
    ShopPatternManager* patternShop = nullptr;
    Globals* globals = nullptr;
    ModelController* controller = nullptr;
    GameViewCamera* gameCamera = nullptr;
    ModelView* model = nullptr;
    engine::Mesh* mesh = nullptr;
    // Created by the member initializer, before the constructor body runs, so MakeModel can
    // already use it.
    engine::Material* modelMaterial = engine::Material::Create("Lit/VertexColor");

    // One cost serves all six items by address; being declared before them, it is also destroyed
    // after them.
    FreeCost free;
    TextureData plainPaper, kraftPaper;
    ColorData red, blue;
    PatternData plainPattern, stripes;

  private:
    void MakeItems()
    {
        auto paper = [this](TextureData& item, const char* name, engine::Color tint, engine::Color main)
        {
            item.SetName(name);
            item.cost = &free;
            item.mat = engine::Material::Create("Lit/VertexColor");
            item.mat->SetColor("_ColorTint", tint);
            item.mat->SetColor("_MainColor", main);
        };
        paper(plainPaper, "Plain", {1.f, 1.f, 1.f, 1.f}, {0.95f, 0.95f, 0.9f, 1.f});
        paper(kraftPaper, "Kraft", {0.8f, 0.6f, 0.4f, 1.f}, {0.7f, 0.5f, 0.3f, 1.f});
        auto paint = [this](ColorData& item, const char* name, engine::Color color)
        {
            item.SetName(name);
            item.cost = &free;
            item.color = color;
        };
        paint(red, "Red", {1.f, 0.f, 0.f, 1.f});
        paint(blue, "Blue", {0.f, 0.f, 1.f, 1.f});
        auto pattern = [this](PatternData& item, const char* name)
        {
            item.SetName(name);
            item.cost = &free;
            auto* texture = engine::Texture2D::Create(4, 4);
            textures.emplace_back(texture);
            item.sprite = engine::Sprite::Create(texture, engine::Rect(0.f, 0.f, 4.f, 4.f));
        };
        pattern(plainPattern, "Plain");
        pattern(stripes, "Stripes");
        // The lists hold addresses of the fixture's members, and the plain paper, the red paint
        // and the plain pattern take index 0.
        textureShop->allData = {&plainPaper, &kraftPaper};
        colorShop->allData = {&red, &blue};
        patternShop->allData = {&plainPattern, &stripes};
    }

    std::vector<engine::Ref<engine::Texture2D>> textures;
};

} // namespace craftingtest
