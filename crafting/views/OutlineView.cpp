/*
 * Fits the outline mesh over a model in Setup and moves it back to its parent's origin in
 * ResetTransform, which leaves the scale and mesh as they are.
 */
#include "crafting/views/OutlineView.h"

#include "crafting/model/ModelView.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

void OutlineView::Setup(ModelView* model)
{
    if (!model || !meshFilter)
        return;
    engine::Transform* outline = meshFilter->GetTransform();
    const float scale = model->PerfectOkScale();
    outline->SetLocalScale({scale, scale, scale});
    // Without a collider the outline keeps the mesh it had.
    if (const engine::MeshCollider* collider = model->MeshCollider())
        meshFilter->SetSharedMesh(collider->SharedMesh());
    // Rotation and position are world values, so the outline lands on the model even under a
    // different parent; the scale above is local.
    outline->SetRotation(model->GetTransform()->Rotation());
    outline->SetPosition(model->GetTransform()->Position());
}

void OutlineView::ResetTransform()
{
    if (!meshFilter)
        return;
    engine::Transform* outline = meshFilter->GetTransform();
    outline->SetLocalPosition(engine::Vector3::Zero());
    outline->SetLocalRotation(engine::Quaternion::Identity());
}

void OutlineView::SetActive(bool active)
{
    GetSceneObject()->SetActive(active);
}

void OutlineView::RegisterFields(engine::TypeBuilder<OutlineView>& t)
{
    t.Field("meshFilter", &OutlineView::meshFilter);
}
