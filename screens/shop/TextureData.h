#pragma once

#include "engine/render/Material.h"
#include "screens/shop/AbstractShopItemData.h"

/// A paper texture skin: the material of the paper and of the model.
class TextureData : public AbstractShopItemData
{
  public:
    static void RegisterFields(engine::TypeBuilder<TextureData>& t);

    engine::Ref<engine::Material> mat;
};
