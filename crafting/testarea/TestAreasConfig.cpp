/*
 * Finds a level's template by a linear search of the authored rows.
 */
#include "crafting/testarea/TestAreasConfig.h"

const engine::TemplateRef* TestAreasConfig::GetTestAreaBy(const std::string& modelID) const
{
    // The returned pointer aims into m_testAreas, so changing that vector can invalidate it.
    for (const TestAreaData& row : m_testAreas)
        if (row.m_levelID == modelID)
            return &row.m_testArea;
    return nullptr;
}

void TestAreasConfig::RegisterFields(engine::TypeBuilder<TestAreasConfig>& t)
{
    t.Field("m_testAreas", &TestAreasConfig::m_testAreas);
}
