#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/shop/HammerData.h"

/// On one hammer model of the hammer tool: the shop item it shows.
class HammerSkinView : public engine::Component
{
  public:
    HammerData* Data() const { return data.Get(); }

    static void RegisterFields(engine::TypeBuilder<HammerSkinView>& t);

    engine::Ref<HammerData> data;
};
