#pragma once

#include "crafting/views/ModelPreview.h"
#include "crafting/views/OutlineView.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

/// The area where the level's model is previewed by its own camera.
class PreviewArea : public engine::Component
{
  public:
    ::ModelPreview* ModelPreview() const { return modelPreview.Get(); }
    ::OutlineView* OutlineView() const { return outlineView.Get(); }
    /// The camera's target texture.
    engine::RenderTexture* GetRenderTexture() const;

    static void RegisterFields(engine::TypeBuilder<PreviewArea>& t);

    engine::Ref<::ModelPreview> modelPreview;
    engine::Ref<::OutlineView> outlineView;
    engine::Ref<engine::Camera> cam;
};
