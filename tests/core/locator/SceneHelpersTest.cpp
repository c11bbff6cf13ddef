/*
 * Tests small scene components: a camera view that is shown, hidden and moved over time, and two
 * components that destroy objects. Simulated time passes only through world steps, so the tests
 * decide exactly when a move or a destruction may happen.
 */
#include "core/locator/CurrentCameraView.h"
#include "core/locator/InstancedObjectsDestroyer.h"
#include "core/locator/SceneServicesTestSupport.h"
#include "core/locator/SelfDestroyer.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

#include <gtest/gtest.h>

namespace
{
class SceneHelpersTest : public scenetest::SceneServicesTest
{
  protected:
    SceneHelpersTest() { world.MakeScene("MainScene"); }
};

TEST_F(SceneHelpersTest, CameraViewMovesAndReportsArrival)
{
    auto* view = engine::SceneObject::Create("View")->AddComponent<CurrentCameraView>();
    // Hidden first, so that Show has to activate the object as well as place it.
    view->Hide();
    view->Show({1, 2, 3});
    EXPECT_TRUE(view->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(view->GetTransform()->Position(), engine::Vector3(1, 2, 3));

    int arrived = 0;
    view->MoveTo({0, 0, 10}, {0, 90, 0}, 0.5f, [&] { ++arrived; });
    world.StepSeconds(0.25f);
    EXPECT_EQ(arrived, 0);
    // Brings the total to 0.75 s for a 0.5 s move: the view must stop at the target and report
    // arrival once, not on each later frame.
    world.StepSeconds(0.5f);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(view->GetTransform()->Position().z, 10.f, 1e-4f);
    EXPECT_NEAR(view->Rotation().y, 90.f, 1e-3f);

    // Without a callback the move must still finish, and without an error line.
    view->MoveTo({0, 0, 0}, {0, 0, 0}, 0.2f, nullptr);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(view->GetTransform()->Position().z, 0.f, 1e-4f);
    EXPECT_TRUE(world.Log().Texts(engine::LogLevel::Error).empty());
}

TEST_F(SceneHelpersTest, DestroyersRemoveTheirObjects)
{
    engine::SceneObject* staying = engine::SceneObject::Create("Stays");
    staying->AddComponent<SelfDestroyer>();
    engine::SceneObject* leaving = engine::SceneObject::Create("Leaves");
    leaving->AddComponent<SelfDestroyer>()->destroyOnStart = true;
    // The id is taken while the object exists; after the steps the pointer may no longer be
    // followed.
    const uint64_t leavingId = leaving->InstanceId();
    world.Step(2);
    EXPECT_TRUE(engine::IsAlive(staying));
    EXPECT_FALSE(engine::Object::IsAlive(leavingId));

    auto* holder = engine::SceneObject::Create("Holder")->AddComponent<InstancedObjectsDestroyer>();
    engine::SceneObject* made = engine::SceneObject::Create("MadeAtRunTime");
    const uint64_t madeId = made->InstanceId();
    holder->AddObject(made);
    // No world step comes before the check, so destruction left for the end of a frame would fail
    // it.
    engine::Object::DestroyImmediate(holder->GetSceneObject());
    EXPECT_FALSE(engine::Object::IsAlive(madeId)) << "registered objects go at once";
}
} // namespace
