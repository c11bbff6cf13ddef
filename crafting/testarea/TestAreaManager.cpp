/*
 * Turns a level id into a live test area and removes it again. ShowTestArea finds the template
 * through Globals, ConfigManager and TestAreasConfig, then InstantiateTestArea builds it under
 * this object. m_testArea holds only the latest area, and HideTestArea destroys just that one.
 */
#include "crafting/testarea/TestAreaManager.h"

#include "core/config/ConfigManager.h"
#include "core/locator/Globals.h"
#include "crafting/testarea/AbstractTestArea.h"
#include "crafting/testarea/TestAreasConfig.h"
#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"

void TestAreaManager::ShowTestArea(const std::string& levelId)
{
    const engine::TemplateRef* area = GetTestArea(levelId);
    // A row can exist with an unset template, so both the pointer and the reference behind it are
    // tested.
    if (!area || !*area)
    {
        engine::Console::LogError("TestAreaManager: no test area for level id \"" + levelId + "\"");
        return;
    }
    InstantiateTestArea(area);
}

const engine::TemplateRef* TestAreaManager::GetTestArea(const std::string& levelId) const
{
    const Globals* globals = Globals::instance.Get();
    const ConfigManager* configs = globals ? globals->configManager.Get() : nullptr;
    const ::TestAreasConfig* table = configs ? configs->TestAreasConfig() : nullptr;
    if (!table)
    {
        engine::Console::LogError("TestAreaManager: no test-area table in the configuration manager");
        return nullptr;
    }
    return table->GetTestAreaBy(levelId);
}

::AbstractTestArea* TestAreaManager::InstantiateTestArea(const engine::TemplateRef* area)
{
    if (!area || !*area)
    {
        engine::Console::LogError("TestAreaManager: no test-area template to show");
        return nullptr;
    }
    engine::SceneObject* root = area->Instantiate(GetTransform());
    if (!root)
        return nullptr;
    ::AbstractTestArea* instance = root->GetComponent<::AbstractTestArea>();
    if (!instance)
    {
        engine::Console::LogError("TestAreaManager: template " + area->Name() +
                                  " has no test area at its root");
        // Otherwise the object would stay under the manager, out of reach of HideTestArea.
        engine::Object::Destroy(root);
        return nullptr;
    }
    // Reached only on success, so a failed call leaves the earlier value in place.
    m_testArea = instance;
    return instance;
}

void TestAreaManager::HideTestArea()
{
    if (::AbstractTestArea* area = m_testArea.Get())
        engine::Object::Destroy(area->GetSceneObject());
    // Cleared at once, so AbstractTestArea() returns null before the object is really gone.
    m_testArea = nullptr;
}

void TestAreaManager::RegisterFields(engine::TypeBuilder<TestAreaManager>& t)
{
    t.Method("HideTestArea", &TestAreaManager::HideTestArea);
}
