#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Tobrin::CrossPromo
{

class CrossPromoView;

/// Shows its view on its first frame (a banner check without the game's menu).
class Test : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<Test>& t);

  protected:
    void OnStart() override;

  private:
    engine::Ref<CrossPromoView> _view;
};

} // namespace Tobrin::CrossPromo
