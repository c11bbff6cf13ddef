#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "screens/shop/AbstractShopView.h"

class ModelController;

/// The paper list of the in-level screen: shown only until play starts.
class ShopTextureView : public AbstractShopView<TextureData>
{
  public:
    AbstractShopManager<TextureData>* Manager() const override;
    /// Shows the list while play has not started; the bonus cell only then and on a bonus level.
    void UpdateVisibility();

    static void RegisterFields(engine::TypeBuilder<ShopTextureView>& t);

    engine::Ref<engine::SceneObject> view;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<ModelController> m_model;
    int m_progressListener = 0;
};
