#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"

#include <string>

/// One row of the test-area table: the area template a level id plays in.
struct TestAreaData
{
    const std::string& LevelId() const { return m_levelID; }
    const engine::TemplateRef& TestArea() const { return m_testArea; }

    static void RegisterFields(engine::TypeBuilder<TestAreaData>& t);

    std::string m_levelID;
    /// A template whose root carries an AbstractTestArea.
    engine::TemplateRef m_testArea;
};
