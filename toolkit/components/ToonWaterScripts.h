#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine
{
class Camera;
class RenderTexture;
class Shader;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// Prepares what a cartoon-style water shader samples: the camera's depth-texture flags, and a normals
/// camera that draws before the main one into the global texture "_CameraNormalsTexture".
class ToonWaterScripts : public engine::Component
{
  public:
    /// The global texture the normals camera draws into.
    static constexpr const char* NormalsTextureName = "_CameraNormalsTexture";

    /// engine::DepthTextureMode flags for the camera.
    int depthTextureMode = 0;
    /// The replacement shader that renders normals (content names it by its registered name).
    const engine::Shader* normalsShader = nullptr;
    engine::Ref<engine::RenderTexture> renderTexture;
    engine::Ref<engine::Camera> cloneCamera;

    /// Gives the camera on the same object the flags depthTextureMode.
    void SetCameraDepthTextureMode();

    std::string NormalsShaderName() const;
    void SetNormalsShaderName(const std::string& name);

    static void RegisterFields(engine::TypeBuilder<ToonWaterScripts>& t);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

} // namespace TamselExtra
