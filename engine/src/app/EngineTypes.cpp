/*
 * Registers the engine's built-in types with TypeRegistry, so each is known by a string name.
 * RegisterEngineTypes is the entry point: for a type with members to expose, it passes a callback
 * that receives a TypeBuilder and adds named properties and methods to it. The small callbacks for
 * the core object types are local to the unnamed namespace, while other modules bring their own
 * registration functions, called from the same place.
 */
#include "engine/audio/AudioTypes.h"
#include "engine/content/Asset.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/store/DesktopAdSdk.h"
#include "engine/store/DesktopServices.h"
#include "engine/ui/LocalizationParamsManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/video/VideoPlayer.h"
#include "motion/MotionTypes.h"

namespace engine
{
namespace
{
void RegisterObject(TypeBuilder<Object>& t)
{
    t.Property("name", &Object::Name, &Object::SetName);
}

void RegisterSceneObject(TypeBuilder<SceneObject>& t)
{
    // Both active flags are given a getter and no setter; the state is changed through the
    // SetActive method registered below.
    t.Property("activeSelf", &SceneObject::ActiveSelf);
    t.Property("activeInHierarchy", &SceneObject::ActiveInHierarchy);
    t.Property("layer", &SceneObject::Layer, &SceneObject::SetLayer);
    t.Method("SetActive", &SceneObject::SetActive);
}

void RegisterComponent(TypeBuilder<Component>& t)
{
    t.Property("enabled", &Component::Enabled, &Component::SetEnabled);
}

void RegisterTransform(TypeBuilder<Transform>& t)
{
    t.Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition);
    t.Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
    t.Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
    // Position is registered in this form as well as the local one; rotation and scale are
    // reachable only as local values.
    t.Property("position", &Transform::Position, &Transform::SetPosition);
}
} // namespace

void RegisterEngineTypes()
{
    // Bases come before the types that name them as second template argument: Object first, then
    // Component, then Transform.
    TypeRegistry::Register<Object>("Object", &RegisterObject);
    TypeRegistry::Register<SceneObject, Object>("SceneObject", &RegisterSceneObject);
    TypeRegistry::Register<Component, Object>("Component", &RegisterComponent);
    TypeRegistry::Register<Transform, Component>("Transform", &RegisterTransform);
    // No callback is passed, so Asset adds no members here; it serves as the named base of
    // DesktopServices.
    TypeRegistry::Register<Asset, Object>("Asset");
    TypeRegistry::Register<DesktopServices, Asset>("DesktopServices", &DesktopServices::RegisterFields);
    TypeRegistry::Register<DesktopAdOverlay, Component>("DesktopAdOverlay",
                                                        &DesktopAdOverlay::RegisterFields);
    // The module functions run once Object, Component and Asset are registered, so types deriving
    // from these find their base already present.
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterPhysics2DTypes();
    RegisterUiTypes();
    TypeRegistry::Register<LocalizationParamsManager, Component>("LocalizationParamsManager");
    TypeRegistry::Register<VideoPlayer, Component>("VideoPlayer");
    motion_detail::RegisterMotionTypes();
}

} // namespace engine
