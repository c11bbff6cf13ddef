#pragma once

#include "crafting/crush/CrashableObject.h"
#include "crafting/crush/WishesRoll.h"
#include "crafting/testarea/AbstractTestArea.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Ref.h"

/// The crush area: the press comes down on a fortune cookie; once it breaks, the wish paper flies to
/// the camera and a tap on it ends the level with 2 stars.
class CrushTestArea : public AbstractTestArea
{
  public:
    float TotalStars() const override { return 2.f; }

    void OnCookieCrashed();
    void OnRollClicked();
    void OnInputUp();

    static void RegisterFields(engine::TypeBuilder<CrushTestArea>& t);

    engine::Ref<CrashableObject> m_crashableObject;
    engine::Ref<WishesRoll> m_wishesRoll;
    bool m_isCookieCrushed = false;

  protected:
    void Initialize() override;
    void DeInitialize() override;

  private:
    int m_crushedListener = 0;
    engine::MulticastEvent<>::Token m_rollToken{}, m_downToken{}, m_upToken{};
    bool m_subscribed = false;
};
