#pragma once

#include "core/save/EventNumber.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/LocalizationParamsManager.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

/// The level number: the localised text's parameter "levelNumber" = LeveIndex + delta. Refreshes
/// when it becomes active and on every change of the level index while active.
class LevelView : public engine::Component
{
  public:
    static constexpr const char* LevelNumberParameter = "levelNumber";

    void UpdateUI();

    static void RegisterFields(engine::TypeBuilder<LevelView>& t);

    int delta = 0;
    engine::Ref<engine::Text> textView;
    /// Not used by the view's operations.
    std::string format;
    engine::Ref<engine::LocalizationParamsManager> m_localizationParamsManager;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<EventNumber<int>> m_levelIndex;
    int m_listener = 0;
};
