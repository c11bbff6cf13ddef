#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "screens/shop/AbstractShopView.h"

class ModelController;

/// The pattern list of the in-level screen: shown while the peel has barely begun.
class ShopPatternView : public AbstractShopView<PatternData>
{
  public:
    /// At most this share of the peel done still lets the player change the pattern.
    static constexpr float MaxPeelToChoose = 0.1f;

    AbstractShopManager<PatternData>* Manager() const override;
    /// Shows the list when a model exists and its peel is at most MaxPeelToChoose; the bonus cell only
    /// then and on a bonus level.
    void UpdateVisibility();

    static void RegisterFields(engine::TypeBuilder<ShopPatternView>& t);

    engine::Ref<engine::SceneObject> view;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<ModelController> m_model;
    int m_progressListener = 0;
};
