#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/MeshRenderer.h"

/// Puts the texture shop's current material on its renderer, only during the size step.
class ModelSkinView : public engine::Component
{
  public:
    void UpdateView();

    static void RegisterFields(engine::TypeBuilder<ModelSkinView>& t);

    engine::Ref<engine::MeshRenderer> meshRenderer;

  protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

  private:
    int m_listener = 0;
};
