#include "toolkit/helpers/PointOfInfo.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"

namespace TamselExtra
{

void PointOfInfo::RegisterFields(engine::TypeBuilder<PointOfInfo>& t)
{
    t.Field("boxBG", &PointOfInfo::boxBG);
    t.Field("title", &PointOfInfo::title);
    t.Field("details", &PointOfInfo::details);
}

PointOfInfo* PointOfInfo::Create(engine::Vector3 position, std::string_view title, std::string_view details,
                                 engine::Transform* parent, std::optional<Visual> visual)
{
    if (!engine::Application::IsEditor())
        return nullptr;
    engine::SceneObject* go = engine::SceneObject::Create("poi-" + std::string(title), parent);
    go->GetTransform()->SetPosition(position);
    auto* poi = go->AddComponent<PointOfInfo>();
    poi->title = std::string(title);
    poi->details = std::string(details);
    poi->visual = visual.value_or(Visual{});
    return poi;
}

void PointOfInfo::OnCreate()
{
    if (engine::Application::IsEditor())
        return;
    // The runtime cannot free an object inside its own creation callback: the object goes inactive at
    // once and is destroyed at the end of the frame.
    GetSceneObject()->SetActive(false);
    engine::Object::Destroy(GetSceneObject());
}

} // namespace TamselExtra
