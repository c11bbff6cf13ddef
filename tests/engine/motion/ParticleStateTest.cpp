/*
 * Checks how a particle system reports being alive or stopped, with and without its children, and
 * how its particles are copied out and hashed.
 */
#include "engine/motion/ParticleSystem.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(ParticleStateTest, AliveWithChildrenStoppedAndParticleIdentity)
{
    engine::testing::World world;
    world.MakeScene();
    SceneObject* root = SceneObject::Create("root");
    root->SetActive(false); // so playOnAwake is off before the systems are enabled
    auto* parent = root->AddComponent<ParticleSystem>();
    parent->playOnAwake = false;
    SceneObject* childObject = SceneObject::Create("child", root->GetTransform());
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    child->startLifetime = 0.5f;
    root->SetActive(true);
    EXPECT_TRUE(parent->IsStopped());
    EXPECT_FALSE(parent->IsAlive(true));

    // Emit works on a system that is not playing; the two particles belong to the child, so the
    // parent alone still counts as not alive.
    child->Emit(2);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true)); // a child's live particles count
    // Outlasts the child's 0.5 s particle lifetime.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(parent->IsAlive(true));

    parent->Play();
    EXPECT_FALSE(parent->IsStopped());
    parent->Stop();
    EXPECT_TRUE(parent->IsStopped());

    // Copies from an offset; the hash follows every value.
    parent->Emit(3);
    std::vector<Particle> out;
    // The numbers are the most to copy and the index to start at: of three particles, start 2
    // leaves one, start 1 leaves two, and start 3 leaves none and empties the vector.
    EXPECT_EQ(parent->GetParticles(out, 1, 2), 1u);
    EXPECT_EQ(parent->GetParticles(out, 5, 1), 2u);
    EXPECT_EQ(parent->GetParticles(out, 1, 3), 0u);
    EXPECT_TRUE(out.empty());
    Particle p;
    Particle q = p;
    EXPECT_EQ(p.Hash(), q.Hash());
    q.remainingLifetime -= 0.01f;
    EXPECT_NE(p.Hash(), q.Hash());
    q = p;
    q.startColor.a = 0.5f;
    EXPECT_NE(p.Hash(), q.Hash());
}
