#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/shop/HammerSkinView.h"
#include "screens/shop/ShopHammerManager.h"

#include <vector>

/// Above the hammer models: shows the model of the hammer shop's current item, hides the others.
class HammerSkinStoreView : public engine::Component
{
  public:
    /// Every hammer model among the children, inactive ones included (looked up on every use).
    std::vector<HammerSkinView*> SkinsView() const;
    void UpdateView();

    static void RegisterFields(engine::TypeBuilder<HammerSkinStoreView>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<ShopHammerManager> m_shop;
    int m_listener = 0;
};
