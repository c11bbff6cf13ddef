#pragma once

#include "crafting/testarea/TestAreaData.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

#include <string>
#include <vector>

/// The table from level ids to test-area templates ("Resources/TestAreasConfig"). Several ids may share
/// one template.
class TestAreasConfig : public engine::Asset
{
  public:
    /// The template of the first row whose id equals `modelID` exactly; null when no row matches.
    const engine::TemplateRef* GetTestAreaBy(const std::string& modelID) const;

    static void RegisterFields(engine::TypeBuilder<TestAreasConfig>& t);

    /// Rows in authoring order.
    std::vector<TestAreaData> m_testAreas;
};
