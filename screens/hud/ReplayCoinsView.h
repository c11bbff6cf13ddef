/*
 * Declares a counter view that follows a shared number while it is enabled.
 */
#pragma once

#include "core/save/EventNumber.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

#include <memory>

/// The replay-coin counter: the count as plain decimal text.
class ReplayCoinsView : public engine::Component
{
  public:
    void UpdateText();

    static void RegisterFields(engine::TypeBuilder<ReplayCoinsView>& t);

    engine::Ref<engine::Text> m_coinsText;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Set in OnEnable and released in OnDisable, so both work on the same number object.
    std::shared_ptr<EventNumber<double>> m_coins;
    // Meaningful only while m_coins is set.
    int m_listener = 0;
};
