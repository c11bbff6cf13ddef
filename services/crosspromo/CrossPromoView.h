#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

/// The cross-promotion banner of the menu. A recording stand-in: no banner service runs on the
/// desktop, so Show only raises its event and logs; Hide deactivates the banner container, raises
/// its event and logs.
class CrossPromoView : public engine::Component
{
  public:
    void Show();
    void Hide();
    /// True between Show and Hide.
    bool Shown() const { return m_shown; }

    /// Listened to by the cross-promotion controller that decides whether a banner plays.
    engine::MulticastEvent<> onShown;
    engine::MulticastEvent<> onHidden;

    static void RegisterFields(engine::TypeBuilder<CrossPromoView>& t);

    /// The banner's container; may be empty.
    engine::Ref<engine::SceneObject> container;

  private:
    bool m_shown = false;
};
