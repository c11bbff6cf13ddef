#include "toolkit/helpers/InputUtils.h"

#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace TamselExtra
{

bool InputUtils::IsPressing()
{
    return engine::Input::GetMouseButton(0);
}

bool InputUtils::IsMouseUp()
{
    return engine::Input::GetMouseButtonUp(0);
}

engine::Vector3 InputUtils::GetMousePosition(bool world, const engine::Camera* cam,
                                             std::optional<engine::Vector3> relative)
{
    engine::Vector3 screen = engine::Input::MousePosition();
    screen.z = 0.f;
    if (!world || !engine::IsAlive(cam))
        return screen;
    screen.z = cam->WorldToScreenPoint(relative.value_or(engine::Vector3())).z;
    return cam->ScreenToWorldPoint(screen);
}

bool InputUtils::PointerOverNothing()
{
    if (engine::Input::TouchCount() == 0)
        return true;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began)
        return true;
    return !engine::EventSystem::IsPointerOverUiElement(touch.fingerId);
}

bool InputUtils::IsMouseOverUI(engine::Canvas* gr, const engine::SceneObject* parent, bool includeChildren)
{
    if (!engine::IsAlive(gr) || !engine::IsAlive(parent))
        return false;
    const engine::Vector3 p = engine::Input::MousePosition();
    for (const engine::RaycastResult& hit :
         engine::EventSystem::RaycastCanvas(*gr, engine::Vector2(p.x, p.y)))
    {
        if (!engine::IsAlive(hit.object))
            continue;
        if (hit.object == parent)
            return true;
        if (includeChildren && hit.object->GetTransform()->IsChildOf(parent->GetTransform()))
            return true;
    }
    return false;
}

} // namespace TamselExtra
