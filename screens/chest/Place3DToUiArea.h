#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

/// A small 3D stage filmed into a texture that the interface shows: one object at a time stands on it.
class Place3DToUiArea : public engine::Component
{
  public:
    /// The camera's target; made at creation when the camera has none.
    engine::RenderTexture* RenderTexture() const;
    /// Replaces the shown object with a new instance of the template and starts filming; the instance.
    engine::SceneObject* ShowObject(const engine::TemplateRef& templ);
    void DestroyCurrentObject();
    /// Removes the object and stops filming.
    void Hide();

    static void RegisterFields(engine::TypeBuilder<Place3DToUiArea>& t);

    engine::Ref<engine::Camera> renderCamera;
    engine::Ref<engine::Transform> store;
    engine::Ref<engine::SceneObject> currentObj;
    /// Size in pixels of the texture made at creation.
    int textureWidth = 512;
    int textureHeight = 512;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::RenderTexture> m_ownTexture;
};
