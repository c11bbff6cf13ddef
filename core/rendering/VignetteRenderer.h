#pragma once

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Shader.h"

#include <string>

namespace engine
{
class Camera;
class Material;
class Mesh;
class Texture;
class Transform;
template <typename T> class TypeBuilder;
} // namespace engine

namespace Vignette
{

/// A screen-edge vignette in front of a camera: a frame-shaped mesh on the child object "Vignette",
/// drawn after all regular geometry with its own material.
class VignetteRenderer : public engine::Component
{
  public:
    /// Registry name of the default vignette shader.
    static constexpr const char* DefaultShader = "Velmar/Vignette"; // ShaderLibrary::Vignette

    /// "_MainTex".
    engine::Ref<engine::Texture> texture;
    /// Registry name of the vignette shader.
    std::string shader = DefaultShader;
    /// "_Tint".
    engine::Color tint = engine::Color::Black();
    /// "_BlendSrc".
    engine::BlendFactor blendSrc = engine::BlendFactor::SrcAlpha;
    /// "_BlendDst".
    engine::BlendFactor blendDst = engine::BlendFactor::OneMinusSrcAlpha;
    /// "_Transparency"; 0 hides the vignette.
    float transparency = 1.f;
    /// "_Width": the band's thickness as a share of the screen's short side.
    float width = 0.2f;
    /// The vignette's material, built at creation.
    engine::Ref<engine::Material> material;
    /// The camera the vignette sits in front of (the object's own when not set).
    engine::Ref<engine::Camera> camera;
    /// The child object "Vignette", built at creation.
    engine::Ref<engine::Transform> root;

    /// Stores width and sets "_Width".
    void SetWidth(float value);
    /// Stores transparency, hides the vignette at exactly 0 (shows it otherwise) and sets "_Transparency".
    void SetTransparency(float value);

    /// The frame mesh: 8 vertices on the corners of (-1, -1)..(1, 1), two per corner marked with
    /// texture coordinate 0 (outer) and 1 (inner), joined by 8 triangles into four edge strips.
    static engine::Mesh* CreateMesh();

    static void RegisterFields(engine::TypeBuilder<VignetteRenderer>& t);

  protected:
    void OnCreate() override;
};

} // namespace Vignette
