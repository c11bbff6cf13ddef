#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/MeshFilter.h"

class ModelView;

/// The translucent outline of the model's perfect size, which the player grows the model toward.
class OutlineView : public engine::Component
{
  public:
    /// The model's collider mesh at its perfect scale, on the model's world pose.
    void Setup(ModelView* model);
    /// The outline mesh back on this object's origin, unturned.
    void ResetTransform();
    void SetActive(bool active);

    static void RegisterFields(engine::TypeBuilder<OutlineView>& t);

    engine::Ref<engine::MeshFilter> meshFilter;
};
