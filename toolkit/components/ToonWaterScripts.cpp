/*
 * Sets up a second camera that renders normals into a texture of the main camera's pixel size and
 * publishes that texture as a shader global. OnCreate passes the depth flags to the camera on the
 * same object, OnStart builds the texture and the clone, and OnDestroy releases the texture.
 */
#include "toolkit/components/ToonWaterScripts.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace TamselExtra
{

void ToonWaterScripts::RegisterFields(engine::TypeBuilder<ToonWaterScripts>& t)
{
    t.Field("depthTextureMode", &ToonWaterScripts::depthTextureMode);
    t.Property("normalsShader", &ToonWaterScripts::NormalsShaderName,
               &ToonWaterScripts::SetNormalsShaderName);
    t.Field("renderTexture", &ToonWaterScripts::renderTexture);
    t.Field("cloneCamera", &ToonWaterScripts::cloneCamera);
    t.Method("SetCameraDepthTextureMode", &ToonWaterScripts::SetCameraDepthTextureMode);
}

std::string ToonWaterScripts::NormalsShaderName() const
{
    return normalsShader ? normalsShader->name : std::string();
}

void ToonWaterScripts::SetNormalsShaderName(const std::string& name)
{
    // An empty name clears the shader, which makes OnStart skip the texture and the normals
    // camera.
    normalsShader = name.empty() ? nullptr : engine::Shader::Find(name);
}

void ToonWaterScripts::OnCreate()
{
    SetCameraDepthTextureMode();
}

void ToonWaterScripts::SetCameraDepthTextureMode()
{
    if (engine::Camera* cam = GetComponent<engine::Camera>())
        cam->SetDepthTextureMode(depthTextureMode);
}

void ToonWaterScripts::OnStart()
{
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (!normalsShader || !cam)
        return;
    engine::RenderTexture* rt = engine::RenderTexture::Create(cam->PixelWidth(), cam->PixelHeight(), 24);
    rt->SetName(NormalsTextureName);
    renderTexture = rt;
    engine::Shader::SetGlobalTexture(NormalsTextureName, rt);

    engine::SceneObject* go = engine::SceneObject::Create("Normals camera", GetTransform());
    auto* clone = go->AddComponent<engine::Camera>();
    // The copy comes before the target, shader and depth settings below, so that it cannot replace
    // them with the source camera's values.
    clone->CopyFrom(*cam);
    clone->SetTargetTexture(rt);
    clone->SetReplacementShader(normalsShader, "RenderType");
    // One below the source camera's depth, so a source at 0 puts the clone at -1 and the normals
    // are ready when the source draws.
    clone->SetDepth(cam->Depth() - 1.f);
    cloneCamera = clone;
}

void ToonWaterScripts::OnDestroy()
{
    // The texture is this component's: it goes with it, and the global no longer names it.
    if (engine::RenderTexture* rt = renderTexture.Get())
    {
        // Another instance may have published its own texture under the same name since, so the
        // global is cleared only while it still holds this one.
        if (engine::Shader::GetGlobalTexture(NormalsTextureName) == rt)
            engine::Shader::SetGlobalTexture(NormalsTextureName, nullptr);
        engine::Object::Destroy(rt);
    }
}

} // namespace TamselExtra
