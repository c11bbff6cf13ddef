#include "toolkit/helpers/ObjectUtils.h"

#include "engine/object/Component.h"
#include "engine/object/SceneManager.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace
{
class Marker : public engine::Component
{
};

TEST(ObjectUtilsTest, GetSceneObjectOfTypeSearchesRootsInOrderInactiveIncluded)
{
    engine::testing::World world;
    engine::Scene* active = world.MakeScene("Active");
    EXPECT_EQ(TamselExtra::ObjectUtils::GetSceneObjectOfType<Marker>(), nullptr);

    engine::SceneObject* empty = engine::SceneObject::Create("empty");
    engine::SceneObject* second = engine::SceneObject::Create("second");
    engine::SceneObject* deep = engine::SceneObject::Create("deep", second->GetTransform());
    Marker* inDeep = deep->AddComponent<Marker>();
    second->SetActive(false);
    engine::SceneObject* third = engine::SceneObject::Create("third");
    Marker* onThird = third->AddComponent<Marker>();
    (void)empty;

    EXPECT_EQ(TamselExtra::ObjectUtils::GetSceneObjectOfType<Marker>(), inDeep);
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
