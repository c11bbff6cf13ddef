/*
 * Gives physics tests a fresh world with one scene, and short builders for boxes and balls.
 * Physics settings are static, so they are reset before and after each test to keep a changed
 * gravity or query setting from reaching the next one.
 */
#pragma once

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine::physicstest
{

// 50 frames per second with the default 0.02 s step: one physics step per frame.
class PhysicsTest : public ::testing::Test
{
  protected:
    PhysicsTest() : world(50) { Physics::Reset(); }
    // The destructor body runs before the members are destroyed, so the world still exists during
    // this reset.
    ~PhysicsTest() override { Physics::Reset(); }

    SceneObject* Box(std::string_view name, Vector3 position, Vector3 size, int layer = 0)
    {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        o->SetLayer(layer);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    // Returns the Rigidbody, while Box adds no body and returns the object.
    Rigidbody* Ball(std::string_view name, Vector3 position, float radius = 0.5f, int layer = 0)
    {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        o->SetLayer(layer);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        return o->AddComponent<Rigidbody>();
    }

    // Must stay declared before scene, whose initialiser calls into it.
    testing::World world;
    Scene* scene = world.MakeScene();
};

} // namespace engine::physicstest
