#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

/// The layer in front of the model during the pattern step: the chosen pattern in the paint colour,
/// revealed as "_MaxXShow" grows. Its values live in its own property block.
class PaperPeelView : public engine::Component
{
  public:
    engine::Color ColorPartern();
    void SetColorPartern(const engine::Color& color);
    engine::Color ColorNothing();
    void SetColorNothing(const engine::Color& color);
    engine::Texture* MainTex();
    void SetMainTex(engine::Texture* texture);
    float MaxXShow();
    void SetMaxXShow(float value);

    void SetActive(bool active);
    /// The layer's local scale z.
    float Width() const;
    void SetWidth(float width);
    /// Moves the layer to the model's bounds centre at the depth where the camera's ray toward the
    /// model hits it (0 on a miss), and starts the reveal at centre y - 1.
    void UpdatePos();
    /// Shows the pattern shop's current pattern.
    void UpdateView();

    static void RegisterFields(engine::TypeBuilder<PaperPeelView>& t);

    engine::Ref<engine::MeshRenderer> meshRenderer;

  protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

  private:
    engine::MaterialPropertyBlock& Block();
    void ApplyBlock();

    engine::MaterialPropertyBlock _materialPropertyBlock;
    bool m_blockMade = false;
    int m_listener = 0;
};
