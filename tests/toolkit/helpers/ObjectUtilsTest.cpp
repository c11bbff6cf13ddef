/*
 * Tests ObjectUtils and the interface rectangle functions of ObjectExtensions: finding a component
 * in the active scene, measuring bounds over an object tree, laying objects out in rows and
 * copying bodies and objects. The bounds and layout tests build scenes from one-unit cubes, so
 * that expected boxes can be worked out by hand from positions and sizes. Most tests make a world
 * and a scene before creating any object. Bounds and positions are compared within a small
 * tolerance, copied settings exactly.
 */
#include "toolkit/helpers/ObjectUtils.h"

#include "engine/object/Component.h"
#include "engine/object/SceneManager.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace
{
// Has no content; only its type and its address matter to the search.
class Marker : public engine::Component
{
};

TEST(ObjectUtilsTest, GetSceneObjectOfTypeSearchesRootsInOrderInactiveIncluded)
{
    engine::testing::World world;
    // A scene without objects must give null.
    engine::Scene* active = world.MakeScene("Active");
    EXPECT_EQ(TamselExtra::ObjectUtils::GetSceneObjectOfType<Marker>(), nullptr);

    // The first root has no Marker at all, so the search has to move on to the next root.
    engine::SceneObject* empty = engine::SceneObject::Create("empty");
    engine::SceneObject* second = engine::SceneObject::Create("second");
    engine::SceneObject* deep = engine::SceneObject::Create("deep", second->GetTransform());
    Marker* inDeep = deep->AddComponent<Marker>();
    // The inactive root comes before the active third one, so finding inDeep shows both that order
    // decides and that inactive objects count.
    second->SetActive(false);
    engine::SceneObject* third = engine::SceneObject::Create("third");
    Marker* onThird = third->AddComponent<Marker>();
    (void)empty;

    EXPECT_EQ(TamselExtra::ObjectUtils::GetSceneObjectOfType<Marker>(), inDeep);
    // With the first match gone the search moves past second and reaches the third root.
    engine::Object::DestroyImmediate(deep);
    EXPECT_EQ(TamselExtra::ObjectUtils::GetSceneObjectOfType<Marker>(), onThird);

    // Only the active scene is searched.
    engine::Scene* other = engine::SceneManager::CreateScene("Other");
    engine::SceneManager::SetActiveScene(other);
    EXPECT_EQ(TamselExtra::ObjectUtils::GetSceneObjectOfType<Marker>(), nullptr);
    engine::SceneManager::SetActiveScene(active);
    EXPECT_EQ(TamselExtra::ObjectUtils::GetSceneObjectOfType<Marker>(), onThird);
}
} // namespace

#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "toolkit/helpers/ObjectExtensions.h"

namespace
{
using engine::Bounds;
using engine::SceneObject;
using engine::Vector3;
using TamselExtra::ObjectUtils;

// Makes a cube one unit wide, so its bounds reach 0.5 to each side of the position. The position
// is in world space, whatever the parent's own position.
engine::MeshRenderer* UnitCube(const char* name, engine::Transform* parent, Vector3 position)
{
    SceneObject* go = SceneObject::Create(name, parent);
    go->GetTransform()->SetPosition(position);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshShapes::Box());
    return go->AddComponent<engine::MeshRenderer>();
}

// Compares the two extreme corners by distance, which allows for rounding, and prints the actual
// corner when it fails.
void ExpectBox(const Bounds& b, Vector3 min, Vector3 max)
{
    EXPECT_LT((b.Min() - min).Magnitude(), 1e-4f) << b.Min().x << "," << b.Min().y << "," << b.Min().z;
    EXPECT_LT((b.Max() - max).Magnitude(), 1e-4f) << b.Max().x << "," << b.Max().y << "," << b.Max().z;
}

// For a list of objects, null entries are skipped and objects without the component type add
// nothing, so root and walls together measure the same renderers as root alone.
TEST(ObjectUtilsBoundsTest, RenderersAndCollidersWithDisabledOnes)
{
    engine::testing::World world;
    world.MakeScene();
    SceneObject* root = SceneObject::Create("root");
    // With nothing to measure the result is an empty box at the origin, not a box turned inside
    // out.
    ExpectBox(ObjectUtils::GetRendererBounds(root), Vector3(), Vector3());
    UnitCube("a", root->GetTransform(), {0, 0, 0});
    engine::MeshRenderer* far = UnitCube("b", root->GetTransform(), {4, 0, 0});
    ExpectBox(ObjectUtils::GetRendererBounds(root), {-0.5f, -0.5f, -0.5f}, {4.5f, 0.5f, 0.5f});
    // The flag says whether disabled components count. Without the far cube the box shrinks from x
    // = 4.5 to 0.5, and with the flag true it is back to the full length.
    far->SetEnabled(false);
    ExpectBox(ObjectUtils::GetRendererBounds(root, false), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    ExpectBox(ObjectUtils::GetRendererBounds(root, true), {-0.5f, -0.5f, -0.5f}, {4.5f, 0.5f, 0.5f});

    SceneObject* walls = SceneObject::Create("walls");
    auto* box = walls->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    SceneObject* side = SceneObject::Create("side", walls->GetTransform());
    side->GetTransform()->SetPosition({0, 5, 0});
    auto* sideBox = side->AddComponent<engine::BoxCollider>();
    // The parent's box spans -1 to 1, and the child's default unit box at y = 5 reaches up to 5.5.
    // A disabled collider is left out when the flag is false, which brings the top back to 1.
    ExpectBox(ObjectUtils::GetColliderBounds(walls), {-1, -1, -1}, {1, 5.5f, 1});
    sideBox->SetEnabled(false);
    ExpectBox(ObjectUtils::GetColliderBounds(walls, false), {-1, -1, -1}, {1, 1, 1});

    SceneObject* flat = SceneObject::Create("flat");
    flat->AddComponent<engine::BoxCollider2D>()->SetSize({2, 4});
    SceneObject* flatChild = SceneObject::Create("flatChild", flat->GetTransform());
    flatChild->GetTransform()->SetPosition({3, 0, 0});
    flatChild->AddComponent<engine::BoxCollider2D>()->SetEnabled(false);
    // A 2D collider has no depth, so z stays 0. The child's collider is disabled yet counted by
    // default: centred at x = 3 and one unit wide, it ends at 3.5.
    ExpectBox(ObjectUtils::GetCollider2DBounds(flat), {-1, -2, 0}, {3.5f, 2, 0});
    ExpectBox(ObjectUtils::GetCollider2DBounds(flat, false), {-1, -2, 0}, {1, 2, 0});
    // The child is now both inactive and disabled, and leaving it out must still give the parent's
    // box alone.
    flatChild->SetActive(false);
    ExpectBox(ObjectUtils::GetCollider2DBounds(flat, false), {-1, -2, 0}, {1, 2, 0});

    // Several objects, and a custom measure.
    ExpectBox(ObjectUtils::GetBounds<engine::Renderer>(true, nullptr, {root, walls, nullptr}),
              {-0.5f, -0.5f, -0.5f}, {4.5f, 0.5f, 0.5f});
    // The callback replaces the component's own bounds. Centre (1, 1, 1) and size 2 span 0 to 2,
    // and since each collider reports the same box, joining them changes nothing.
    const Bounds custom = ObjectUtils::GetBounds<engine::BoxCollider>(walls, true,
                                                                      [](engine::Component*) {
                                                                          return Bounds({1, 1, 1}, {2, 2, 2});
                                                                      });
    ExpectBox(custom, {0, 0, 0}, {2, 2, 2});
}

TEST(ObjectUtilsBoundsTest, DistributeObjectsInRowsCentredOnTheParent)
{
    engine::testing::World world;
    world.MakeScene();
    // A parent away from the origin shows that the rows are centred on it and not on the world.
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform()->SetPosition({10, 10, 0});
    std::vector<engine::Component*> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(UnitCube("cube", parent->GetTransform(), {static_cast<float>(i) * 7.f, -3.f, 2.f}));
    // The scattered starting positions, z = 2 included, must leave no trace. Without spacing a row
    // of two cubes is 2 wide, so around x = 10 their centres are at 9.5 and 10.5.
    ObjectUtils::DistributeObjects(items, parent->GetTransform(), {0, 0});
    // Two rows of two (limit sqrt(4) = 2), the whole centred on the parent.
    const Vector3 expected[] = {{9.5f, 9.5f, 0}, {10.5f, 9.5f, 0}, {9.5f, 10.5f, 0}, {10.5f, 10.5f, 0}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_LT((items[i]->GetTransform()->Position() - expected[i]).Magnitude(), 1e-4f);
    }
    // A minimum row width keeps all four in one row, with spacing.
    ObjectUtils::DistributeObjects(items, parent->GetTransform(), {1, 0}, 10.f);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(items[i]->GetTransform()->Position().x - items[i - 1]->GetTransform()->Position().x, 2.f,
                    1e-4f);
    EXPECT_NEAR(items[0]->GetTransform()->Position().y, items[3]->GetTransform()->Position().y, 1e-4f);
}

TEST(ObjectUtilsBoundsTest, CopyRigidbodyAndInstantiate)
{
    engine::testing::World world;
    world.MakeScene();
    auto* from = SceneObject::Create("from")->AddComponent<engine::Rigidbody>();
    // These six settings are the ones compared below; a setting added to the copy needs a line in
    // both places.
    from->SetMass(3);
    from->SetDrag(0.5f);
    from->SetAngularDrag(0.25f);
    from->SetUseGravity(false);
    from->SetIsKinematic(true);
    from->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
    auto* to = SceneObject::Create("to")->AddComponent<engine::Rigidbody>();
    ObjectUtils::CopyRigidbody(from, to);
    EXPECT_EQ(to->Mass(), 3);
    EXPECT_EQ(to->Drag(), 0.5f);
    EXPECT_EQ(to->AngularDrag(), 0.25f);
    EXPECT_FALSE(to->UseGravity());
    EXPECT_TRUE(to->IsKinematic());
    EXPECT_EQ(to->Constraints(), engine::RigidbodyConstraints::FreezePositionY);
    // A null source is accepted and must return without a crash.
    ObjectUtils::CopyRigidbody(nullptr, to);

    SceneObject* parent = SceneObject::Create("holder");
    // The original is passed by reference and has no parent itself, so the holder can only come
    // from the second argument.
    SceneObject* copy = ObjectUtils::Instantiate(*from->GetSceneObject(), parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
}

TEST(ObjectUtilsBoundsTest, InterfaceRectangleCorners)
{
    engine::testing::World world;
    world.MakeScene();
    // An overlay canvas is measured in pixels, so the screen size is fixed before the canvas is
    // made.
    engine::Screen::SetSize(200, 100);
    auto* canvas = SceneObject::Create("canvas")->AddComponent<engine::Canvas>();
    SceneObject* panelObject = SceneObject::Create("panel", canvas->GetTransform());
    engine::RectTransform* panel = engine::RectTransform::Ensure(*panelObject);
    panel->SetSizeDelta({40, 20});
    panel->SetAnchoredPosition({10, 0});
    // The size and anchored position are applied to the transform here, ahead of reading the world
    // corners.
    panel->ApplyLayoutPosition();
    const auto corners = panel->GetWorldCorners();
    // Corners 0 and 2 are opposite each other, so their midpoint is the centre of the rectangle.
    EXPECT_EQ(TamselExtra::ObjectExtensions::GetWorldCenter(panel), (corners[0] + corners[2]) * 0.5f);
    const Bounds b = TamselExtra::ObjectExtensions::GetWorldBounds(panel);
    EXPECT_EQ(b.Size(), Vector3(40, 20, 0));
    const engine::Rect screen = TamselExtra::ObjectExtensions::GetScreenRect(panel);
    EXPECT_EQ(screen, engine::Rect(corners[0].x, corners[0].y, 40, 20))
        << "an overlay canvas: the corners in pixels";
    EXPECT_EQ(TamselExtra::ObjectExtensions::GetScreenRect(nullptr), engine::Rect());

    // SetPivot hands back the rectangle, which allows the chaining. The pivot (0, 1) it sets is
    // then overwritten, as SetFullParent stretches the anchors over the whole parent and moves the
    // pivot to the middle.
    TamselExtra::ObjectExtensions::SetFullParent(TamselExtra::ObjectExtensions::SetPivot(panel, 0, 1));
    EXPECT_EQ(panel->AnchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(panel->AnchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(panel->Pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(panel->OffsetMin(), engine::Vector2());

    // A rectangle that belongs to no canvas has no screen to be measured on, so the result is an
    // empty rectangle, the same as for null.
    SceneObject* loose = SceneObject::Create("loose");
    EXPECT_EQ(TamselExtra::ObjectExtensions::GetScreenRect(engine::RectTransform::Ensure(*loose)),
              engine::Rect())
        << "no canvas above";
}
} // namespace
