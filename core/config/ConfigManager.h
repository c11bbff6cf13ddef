/*
 * Gives other code plain pointers to two configuration tables, while the references behind them
 * are registered by name as fields.
 */
#pragma once

#include "crafting/testarea/TestAreasConfig.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/progress/ProgressItemsConfig.h"

/// The main scene's holder of the progress-item and test-area tables.
class ConfigManager : public engine::Component
{
  public:
    ::ProgressItemsConfig* ProgressItemsConfig() const { return m_progressItemsConfig.Get(); }
    ::TestAreasConfig* TestAreasConfig() const { return m_testAreasConfig.Get(); }

    static void RegisterFields(engine::TypeBuilder<ConfigManager>& t);

    // The leading :: is required: inside the class the bare name means the getter, which hides the
    // type of the same name.
    engine::Ref<::ProgressItemsConfig> m_progressItemsConfig;
    engine::Ref<::TestAreasConfig> m_testAreasConfig;
};
