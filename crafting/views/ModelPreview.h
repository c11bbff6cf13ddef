#pragma once

#include "crafting/model/GameStep.h"
#include "crafting/model/ModelView.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

/// A turning copy of a model.
class ModelPreview : public engine::Component
{
  public:
    /// Copies the template under this object as currentModel, sets it up and opens the game screen.
    void Setup(ModelView* modelTemplate);
    void SetPaintColor(const engine::Color& color);
    void SetPaintPatern(engine::Texture* texture);
    void ShowPreviewStep(GameStep step);

    static void RegisterFields(engine::TypeBuilder<ModelPreview>& t);

    engine::Color perfectColor{0.35f, 0.85f, 0.45f, 0.5f};
    engine::Color nothingColor{1.f, 1.f, 1.f, 0.25f};
    /// Degrees per second.
    float speed = 30.f;
    engine::Vector3 axis{0.f, 1.f, 0.f};
    engine::Ref<ModelView> currentModel;

  protected:
    void OnUpdate() override;
};
