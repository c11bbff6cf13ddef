#pragma once

#include "core/save/EventNumber.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

/// The coin counter: the money in the big-number display, upper-cased, with its box refitted.
class MoneyView : public engine::Component
{
  public:
    void UpdateView();

    /// Money as the counter writes it ("1.5K").
    static std::string MoneyText(double money);

    static void RegisterFields(engine::TypeBuilder<MoneyView>& t);

    engine::Ref<engine::Text> textView;
    /// Shown on a bonus level.
    engine::Ref<engine::SceneObject> moneyBustObject;
    engine::Ref<engine::ContentSizeFitter> contentSizeFitter;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine IERefit();

    std::shared_ptr<EventNumber<double>> m_money;
    int m_listener = 0;
};
