/*
 * Tests a cursor view, an outline view and a preview view against the model that the shared
 * fixture supplies. A test builds its scene objects by hand, adds the view as a component and
 * wires the public fields it needs. It then drives the view through its setters or Setup and reads
 * the outcome back from transforms, meshes and property blocks. The last test also steps the
 * world, because the preview turns with the clock and not with a call.
 */
#include "crafting/views/ControlPointView.h"
#include "crafting/views/ModelPreview.h"
#include "crafting/views/OutlineView.h"
#include "crafting/views/PreviewArea.h"

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/time/Time.h"

#include "crafting/CraftingTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using engine::Quaternion;
using engine::Vector3;

using MarkerViewsTest = craftingtest::CraftingTest;

TEST_F(MarkerViewsTest, TheControlPointFollowsHitsAlongTheirNormalAndStaysOnAMiss)
{
    auto* view = engine::SceneObject::Create("ControlPoint")->AddComponent<ControlPointView>();
    view->SetRay(RayAt(0.f, 0.3f));
    // The expected point and normal come from the model's own query with the same ray, so the test
    // holds no geometry of its own.
    const ModelView::HitData hit = model->WorldRayToHitData(RayAt(0.f, 0.3f));
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(view->GetTransform()->Position(), hit.point);
    // Only the forward axis is compared, which leaves the roll about the normal open.
    EXPECT_NEAR(Vector3::Angle(view->GetTransform()->Forward(), hit.normal), 0.f, 0.5f);

    // The earlier hit stays the expected value, so a miss that sent the cursor to the origin would
    // show here.
    view->SetRay(RayAt(2.f, 2.f));
    EXPECT_EQ(view->GetTransform()->Position(), hit.point) << "a miss leaves the cursor";
    view->SetActive(false);
    EXPECT_FALSE(view->GetSceneObject()->ActiveSelf());
}

TEST_F(MarkerViewsTest, TheOutlineTakesTheModelsMeshAtThePerfectSizeOnItsPose)
{
    model->GetTransform()->SetPosition({0.5f, 0.2f, 0.f});
    model->GetTransform()->SetRotation(Quaternion::Euler(0.f, 30.f, 0.f));
    model->minOkScale = 0.6f;
    model->maxOkScale = 1.f;
    auto* outline = engine::SceneObject::Create("Outline");
    auto* shell = engine::SceneObject::Create("Shell");
    // The mesh filter sits on a child, so the pose and scale are read from the filter's object and
    // not from the view's.
    shell->GetTransform()->SetParent(outline->GetTransform());
    auto* view = outline->AddComponent<OutlineView>();
    view->meshFilter = shell->AddComponent<engine::MeshFilter>();

    view->Setup(model);
    // The perfect size is midway between the two limits: (0.6 + 1) / 2 = 0.8 on each axis.
    EXPECT_EQ(shell->GetTransform()->LocalScale(), Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(view->meshFilter->SharedMesh(), model->MeshCollider()->SharedMesh()) << "the model's own copy";
    EXPECT_EQ(shell->GetTransform()->Position(), Vector3(0.5f, 0.2f, 0.f));
    EXPECT_EQ(shell->GetTransform()->Rotation(), Quaternion::Euler(0.f, 30.f, 0.f));

    view->ResetTransform();
    EXPECT_EQ(shell->GetTransform()->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(shell->GetTransform()->LocalRotation(), Quaternion::Identity());
    view->Setup(nullptr); // no model: nothing to follow
    EXPECT_EQ(shell->GetTransform()->LocalPosition(), Vector3::Zero());
}

TEST_F(MarkerViewsTest, ThePreviewTurnsAndForwardsToItsOwnCopy)
{
    auto* area = engine::SceneObject::Create("PreviewArea")->AddComponent<PreviewArea>();
    auto* preview = engine::SceneObject::Create("ModelPreview")->AddComponent<ModelPreview>();
    preview->GetTransform()->SetParent(area->GetTransform());
    area->modelPreview = preview;
    EXPECT_EQ(area->ModelPreview(), preview);
    EXPECT_EQ(area->GetRenderTexture(), nullptr) << "no camera";

    // Position and scale both differ from their defaults, to show that the copy keeps the local
    // offset of 0.1 but not the scale of 0.7.
    model->GetTransform()->SetLocalPosition({0.f, 0.1f, 0.f});
    model->SetScale(0.7f);
    preview->Setup(model);
    ASSERT_TRUE(preview->currentModel);
    ModelView* copy = preview->currentModel.Get();
    EXPECT_NE(copy, model);
    EXPECT_EQ(copy->GetTransform()->Parent(), preview->GetTransform());
    EXPECT_EQ(copy->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Vector3(0.f, 0.1f, 0.f));
    EXPECT_NE(copy->Mesh(), model->Mesh()) << "set up with a mesh of its own";

    preview->SetPaintColor(engine::Color(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(copy->PaintColor(), engine::Color32(0, 255, 0, 255));
    // The source model must stay white, which proves that the paint went to the copy's own block.
    EXPECT_EQ(model->PaintColor(), engine::Color32(255, 255, 255, 255));
    preview->SetPaintPatern(stripes.sprite->GetTexture());
    EXPECT_EQ(copy->MaterialPropertyBlock().GetTexture("_Partern"), stripes.sprite->GetTexture());

    preview->speed = 90.f;
    world.Step(); // the clock's first frame may have no length
    const Quaternion before = preview->GetTransform()->LocalRotation();
    world.Step(3);
    // The delta time read here is that of the last frame, so the three frames must be equally
    // long. With frames of 0.02 s the turn would be 90 * 3 * 0.02 = 5.4 degrees.
    EXPECT_NEAR(Quaternion::Angle(before, preview->GetTransform()->LocalRotation()),
                90.f * 3.f * engine::Time::DeltaTime(), 0.05f)
        << "90 degrees a second for three frames";
}

} // namespace
