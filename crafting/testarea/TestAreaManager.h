#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

class AbstractTestArea;

/// Opens and removes the level's test area; the area is a child of this object.
class TestAreaManager : public engine::Component
{
  public:
    /// The area now shown; null before the first one and after HideTestArea.
    ::AbstractTestArea* AbstractTestArea() const { return m_testArea.Get(); }

    /// Shows the area of this level id: InstantiateTestArea(GetTestArea(levelId)). Without a row it
    /// logs an error and shows nothing.
    void ShowTestArea(const std::string& levelId);
    /// The template of a level id from the configuration manager's table; null without one.
    const engine::TemplateRef* GetTestArea(const std::string& levelId) const;
    /// Builds the template under this object and keeps its area. Returns the area, or null (logged)
    /// when the template is missing or its root has no area.
    ::AbstractTestArea* InstantiateTestArea(const engine::TemplateRef* area);
    /// Destroys the current area's object (at the end of the frame; its disabling undoes Initialize).
    void HideTestArea();

    static void RegisterFields(engine::TypeBuilder<TestAreaManager>& t);

  private:
    engine::Ref<::AbstractTestArea> m_testArea;
};
