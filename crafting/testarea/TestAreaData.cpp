/*
 * Registers a table row's level id and area template by name.
 */
#include "crafting/testarea/TestAreaData.h"

void TestAreaData::RegisterFields(engine::TypeBuilder<TestAreaData>& t)
{
    t.Field("m_levelID", &TestAreaData::m_levelID);
    t.Field("m_testArea", &TestAreaData::m_testArea);
}
