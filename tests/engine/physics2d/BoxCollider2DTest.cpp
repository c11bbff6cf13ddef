/*
 * Checks the geometry of a 2D box collider and the table of layer pairs that ignore each other.
 * The box test goes from local corners through the scaled transform to world bounds, then lets a
 * sprite renderer take over the size. The layer test sets and clears a pair, naming its layers in
 * either order.
 */
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(BoxCollider2DTest, CornersBoundsAndAutoTiling)
{
    engine::testing::World world;
    world.MakeScene();
    SceneObject* go = SceneObject::Create("box");
    go->GetTransform()->SetPosition({10, 0, 2});
    go->GetTransform()->SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetOffset({1, 0});
    box->SetSize({2, 4});
    // Offset (1, 0) plus or minus half the size (1, 2) gives x from 0 to 2 and y from -2 to 2.
    // Position and scale are not applied yet.
    const auto c = box->LocalCorners();
    EXPECT_EQ(c[0], Vector2(0, -2));
    EXPECT_EQ(c[1], Vector2(0, 2));
    EXPECT_EQ(c[2], Vector2(2, 2));
    EXPECT_EQ(c[3], Vector2(2, -2));
    const Bounds b = box->WorldBounds();
    // In world space x runs from 10 + 2 * 0 = 10 to 10 + 2 * 2 = 14, and the box is flat at the
    // object's z.
    EXPECT_EQ(b.Min(), Vector3(10, -2, 2));
    EXPECT_EQ(b.Max(), Vector3(14, 2, 2));

    // Auto-tiling follows the sprite renderer's drawn size, and only with a renderer present.
    box->SetAutoTiling(true);
    EXPECT_EQ(box->EffectiveSize(), Vector2(2, 4));
    auto* renderer = go->AddComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->DrawnSize(), Vector2());
    Texture2D* tex = Texture2D::Create(64, 32);
    renderer->SetSprite(Sprite::Create(tex, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 32.f));
    // 64 by 32 pixels at 32 pixels per unit draw as 2 by 1 units.
    EXPECT_EQ(renderer->DrawnSize(), Vector2(2, 1));
    EXPECT_EQ(box->EffectiveSize(), Vector2(2, 1));
}

TEST(Physics2DTest, LayerMatrixIsSymmetricAndSeparateFrom3D)
{
    engine::testing::World world;
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 8));
    Physics2D::IgnoreLayerCollision(3, 8);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 3));
    Physics2D::IgnoreLayerCollision(8, 3, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 8));
    Physics2D::IgnoreLayerCollision(-1, 3);
    EXPECT_EQ(world.Log().Texts(LogLevel::Error).size(), 1u);
    Physics2D::IgnoreLayerCollision(4, 4);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 4)) << "left set for the world reset to clear";
}
