#pragma once

#include "crafting/testarea/BallView.h"
#include "crafting/testarea/LevelTarget.h"
#include "engine/content/Content.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/testing/World.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace targetstest
{

/// One report of a target, as the area would receive it.
struct Report
{
    std::string target;
    float stars = 0.f;
    bool isFinal = false;
    friend bool operator==(const Report&, const Report&) = default;
};

/// A physics world at 50 frames per second (one physics step per frame) with a floor whose top is at
/// y = 0, and the game's types registered.
class TargetsTest : public ::testing::Test
{
  protected:
    TargetsTest() : world(50), previousRoot(engine::Content::Root())
    {
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        engine::Physics::Reset();
        Box("Floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
    }
    ~TargetsTest() override
    {
        engine::Physics::Reset();
        engine::Content::SetRoot(previousRoot);
    }

    engine::SceneObject* Box(std::string_view name, engine::Vector3 position, engine::Vector3 size,
                             engine::Transform* parent = nullptr)
    {
        engine::SceneObject* o =
            parent ? engine::SceneObject::Create(name, parent) : engine::SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }

    /// A test ball of radius 0.4 and unit mass: its own sphere mesh and material, kinematic until thrown.
    BallView* MakeBall(engine::Vector3 position)
    {
        engine::SceneObject* o = engine::SceneObject::Create("Ball");
        o->GetTransform()->SetPosition(position);
        BallView* ball = o->AddComponent<BallView>();
        ball->meshFilter = o->AddComponent<engine::MeshFilter>();
        ball->meshFilter->SetSharedMesh(engine::MeshShapes::Sphere(0.4f, 200));
        ball->meshRenderer = o->AddComponent<engine::MeshRenderer>();
        ball->meshRenderer->SetSharedMaterial(engine::Material::Create("Unlit/Color"));
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        ball->rb = o->AddComponent<engine::Rigidbody>();
        ball->rb->SetIsKinematic(true);
        return ball;
    }

    /// A plain dynamic sphere that is not the ball.
    engine::Rigidbody* MakeRock(engine::Vector3 position)
    {
        engine::SceneObject* o = engine::SceneObject::Create("Rock");
        o->GetTransform()->SetPosition(position);
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        return o->AddComponent<engine::Rigidbody>();
    }

    /// Records every report of the target under its object's name.
    void Listen(LevelTarget& target)
    {
        const std::string name = target.GetSceneObject()->Name();
        target.Cullback.Add(
            [this, name](float stars, bool isFinal) {
                reports.push_back({name, stars, isFinal});
            });
    }

    /// Steps until the condition holds or the frames run out; true when it held.
    template <typename F> bool StepUntil(F condition, int maxFrames = 300)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (condition())
                return true;
            world.Step();
        }
        return condition();
    }

    engine::testing::World world;
    std::string previousRoot;
    engine::Scene* scene = world.MakeScene();
    std::vector<Report> reports;
};

} // namespace targetstest
