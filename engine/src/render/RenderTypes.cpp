/*
 * Describes the camera, the light and two render enums to the type registry, so they can be
 * handled by name. Camera and Light are each registered as a Component together with a function
 * that lists their properties, and the authored asset kinds follow at the end. RegisterRenderTypes
 * is the single entry point for all of it.
 */
#include "engine/render/RenderTypes.h"

#include "RenderAssetKinds.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"

namespace engine
{
namespace
{
// Each property pairs a name with a getter and a setter, so access through the registry runs the
// same setter code as a direct call and does not touch fields. A new camera setting stays unknown
// to the registry until it has a line here.
void RegisterCamera(TypeBuilder<Camera>& t)
{
    t.Property("orthographic", &Camera::Orthographic, &Camera::SetOrthographic);
    t.Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize);
    t.Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView);
    t.Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane);
    t.Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane);
    t.Property("depth", &Camera::Depth, &Camera::SetDepth);
    t.Property("clearFlags", &Camera::ClearFlags, &Camera::SetClearFlags);
    t.Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor);
    t.Property("cullingMask", &Camera::CullingMask, &Camera::SetCullingMask);
    t.Property("isMain", &Camera::IsMain, &Camera::SetIsMain);
}

void RegisterLight(TypeBuilder<Light>& t)
{
    t.Property("color", &Light::GetColor, &Light::SetColor);
    t.Property("intensity", &Light::Intensity, &Light::SetIntensity);
}
} // namespace

// The enums are registered ahead of the components; Camera's clearFlags property is of the first
// enum's type.
void RegisterRenderTypes()
{
    // Names are tied to enumerators explicitly, not by position, so reordering the C++ enum does
    // not change what a name means. A new enumerator needs its own entry.
    TypeRegistry::RegisterEnum<CameraClearFlags>("CameraClearFlags",
                                                 {{"Skybox", CameraClearFlags::Skybox},
                                                  {"SolidColor", CameraClearFlags::SolidColor},
                                                  {"Depth", CameraClearFlags::Depth},
                                                  {"Nothing", CameraClearFlags::Nothing}});
    TypeRegistry::RegisterEnum<BlendFactor>("BlendFactor",
                                            {{"Zero", BlendFactor::Zero},
                                             {"One", BlendFactor::One},
                                             {"DstColor", BlendFactor::DstColor},
                                             {"SrcColor", BlendFactor::SrcColor},
                                             {"OneMinusDstColor", BlendFactor::OneMinusDstColor},
                                             {"SrcAlpha", BlendFactor::SrcAlpha},
                                             {"OneMinusSrcColor", BlendFactor::OneMinusSrcColor},
                                             {"DstAlpha", BlendFactor::DstAlpha},
                                             {"OneMinusDstAlpha", BlendFactor::OneMinusDstAlpha},
                                             {"SrcAlphaSaturate", BlendFactor::SrcAlphaSaturate},
                                             {"OneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha}});
    // The function is passed by address, so the registry decides when it runs.
    TypeRegistry::Register<Camera, Component>("Camera", &RegisterCamera);
    TypeRegistry::Register<Light, Component>("Light", &RegisterLight);
    render_detail::RegisterRenderAssetKinds();
}

} // namespace engine
