/*
 * Keeps one debug overlay alive across scene loads and flips its panels. OnCreate decides which
 * canvas is the instance; the other methods act on their own object and do not consult it.
 */
#include "core/tools/DebugCanvas.h"

#include "core/tools/QualityPanel.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"

namespace
{
engine::Ref<DebugCanvas> s_instance;
}

DebugCanvas* DebugCanvas::Instance()
{
    return s_instance.Get();
}

void DebugCanvas::OnCreate()
{
    // A later copy removes its whole object and returns before registering, so the first canvas
    // stays the instance.
    if (s_instance)
    {
        engine::Object::Destroy(GetSceneObject());
        return;
    }
    s_instance = this;
    engine::SceneObject::KeepAcrossLoads(GetSceneObject());
}

void DebugCanvas::Show()
{
    GetSceneObject()->SetActive(true);
}

void DebugCanvas::Hide()
{
    GetSceneObject()->SetActive(false);
}

void DebugCanvas::ToggleQuality()
{
    // The true argument includes inactive objects; without it a panel once switched off could not
    // be found to switch on again.
    if (QualityPanel* panel = GetSceneObject()->GetComponentInChildren<QualityPanel>(true))
    {
        engine::SceneObject* object = panel->GetSceneObject();
        object->SetActive(!object->ActiveSelf());
    }
}

void DebugCanvas::ToggleQuality(const std::string&)
{
    ToggleQuality();
}

void DebugCanvas::ToggleDebugPanel()
{
    if (engine::SceneObject* panel = debugPanel.Get())
        panel->SetActive(!panel->ActiveSelf());
}

void DebugCanvas::RegisterFields(engine::TypeBuilder<DebugCanvas>& t)
{
    t.Field("debugPanel", &DebugCanvas::debugPanel);
    t.Method("Show", &DebugCanvas::Show);
    t.Method("Hide", &DebugCanvas::Hide);
    // The casts pick one overload each, as the bare name would be ambiguous.
    t.Method("ToggleQuality", static_cast<void (DebugCanvas::*)()>(&DebugCanvas::ToggleQuality));
    t.Method("ToggleQuality",
             static_cast<void (DebugCanvas::*)(const std::string&)>(&DebugCanvas::ToggleQuality));
    t.Method("ToggleDebugPanel", &DebugCanvas::ToggleDebugPanel);
}
