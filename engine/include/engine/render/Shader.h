#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

class Material;
class MaterialPropertyBlock;
class Texture;

/// Which faces are not drawn; the values match the integers materials store ("_Cull").
enum class CullMode
{
    Off = 0,
    Front = 1,
    Back = 2
};

/// Blend factors; the values match the integers materials store ("_BlendSrc" 5, "_BlendDst" 10).
enum class BlendFactor
{
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10
};

/// Standard render queue values: lower queues draw first.
namespace RenderQueue
{
/// Sky and backgrounds.
inline constexpr int Background = 1000;
/// Opaque geometry (drawn roughly front to back).
inline constexpr int Geometry = 2000;
/// Alpha-tested geometry.
inline constexpr int AlphaTest = 2450;
/// From here on: transparent, drawn back to front.
inline constexpr int TransparentStart = 2500;
/// Transparent geometry.
inline constexpr int Transparent = 3000;
/// Last: overlays such as a vignette.
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

/// The built-in replacement shader that draws the view-space normal as a colour (n * 0.5 + 0.5,
/// alpha 1), tagged "RenderType" "Opaque"; registered with the other built-in shaders.
inline constexpr const char* ViewNormalsShaderName = "Hidden/ViewNormals";

/// Fixed-function state of a draw: culling, blending, depth test and depth write.
struct RenderState
{
    /// Faces not drawn.
    CullMode cull = CullMode::Back;
    /// Blending on: out = src * srcFactor + dst * dstFactor.
    bool blend = false;
    /// Factor of the shader's colour.
    BlendFactor srcFactor = BlendFactor::One;
    /// Factor of the colour already in the target.
    BlendFactor dstFactor = BlendFactor::Zero;
    /// Depth test "less or equal" on; off means always pass.
    bool depthTest = true;
    /// Depth writes on.
    bool depthWrite = true;
};

/// What the vertex stage receives for one vertex (missing mesh channels read as zero; a missing
/// colour channel reads as white).
struct VertexInput
{
    /// Object-space position.
    Vector3 position;
    /// Object-space normal.
    Vector3 normal;
    /// Vertex colour.
    Color color = Color::White();
    /// Texture coordinates of channels 0..3 (two-component channels have z = w = 0).
    Vector4 uv[4];
    /// Index of the vertex in its mesh.
    int index = 0;
};

/// Most interpolated floats a shader can pass from its vertex stage to its pixel stage.
inline constexpr int MaxVaryings = 16;

/// What the vertex stage writes: the clip-space position and the values to interpolate.
struct VertexOutput
{
    /// Clip-space position (OpenGL convention: visible when -w <= x, y, z <= w).
    Vector4 clip;
    /// Values interpolated perspective-correctly across the triangle (Shader::varyingCount used).
    float varyings[MaxVaryings] = {};
};

/// What the pixel stage receives for one pixel.
struct PixelInput
{
    /// Interpolated vertex-stage values.
    const float* varyings = nullptr;
    /// Pixel centre in target pixels, origin bottom left, y up.
    Vector2 position;
    /// True for the face the camera sees from its front side.
    bool frontFacing = true;
};

/// The values a draw reads: transforms, the renderer's block, the material and the global values,
/// looked up in that order; plus the main light. Valid for the draw only.
class ShaderContext
{
  public:
    /// Object to world.
    Matrix4x4 model = Matrix4x4::Identity();
    /// World to camera (camera looks down -z).
    Matrix4x4 view = Matrix4x4::Identity();
    /// Camera to clip.
    Matrix4x4 projection = Matrix4x4::Identity();
    /// projection * view * model.
    Matrix4x4 modelViewProjection = Matrix4x4::Identity();
    /// World position of the camera.
    Vector3 cameraPosition;
    /// World direction the main directional light shines along (unit), zero when there is no light.
    Vector3 lightDirection;
    /// Colour times intensity of the main directional light (black when none).
    Color lightColor = Color::Black();
    /// Ambient colour (Light::AmbientColor).
    Color ambientColor = Color::Black();
    /// The renderer's property block (may be null).
    const MaterialPropertyBlock* block = nullptr;
    /// The material (may be null).
    const Material* material = nullptr;

    /// The float under id from block, material, then globals; fallback when none holds it.
    float GetFloat(int id, float fallback = 0.f) const;
    /// The int, same lookup order.
    int GetInt(int id, int fallback = 0) const;
    /// The colour, same lookup order.
    Color GetColor(int id, const Color& fallback = Color::White()) const;
    /// The vector, same lookup order.
    Vector4 GetVector(int id, const Vector4& fallback = Vector4()) const;
    /// The texture, same lookup order; null when none.
    const Texture* GetTexture(int id) const;
    /// The matrix, same lookup order; identity when none.
    Matrix4x4 GetMatrix(int id) const;
    /// True when the keyword is on in the material or globally.
    bool IsKeywordEnabled(std::string_view keyword) const;
};

/// The covered pixels of one row of one triangle, coloured by a program in one call.
struct PixelSpan
{
    /// Interpolated values, `stride` floats per pixel (the first Shader::varyingCount used).
    const float* varyings = nullptr;
    /// Floats from one pixel's values to the next's.
    int stride = 0;
    /// Column of each pixel (its centre at x + 0.5).
    const int* x = nullptr;
    /// Row of every pixel (its centre at y + 0.5).
    int y = 0;
    /// Number of pixels.
    int count = 0;
    /// True for the face the camera sees from its front side.
    bool frontFacing = true;
};

/// The two stages of one draw, built by the shader from the context; called from worker threads,
/// so both stages must only read.
class ShaderProgram
{
  public:
    virtual ~ShaderProgram() = default;
    /// Transforms one vertex.
    virtual void Vertex(const VertexInput& in, VertexOutput& out) const = 0;
    /// Colours one pixel; false discards it.
    virtual bool Pixel(const PixelInput& in, Color& out) const = 0;
    /// Colours every pixel of a span as Pixel would (keep[i] false discards pixel i). The renderer
    /// calls this once per span; the default calls Pixel per pixel, PixelProgram without the virtual
    /// call.
    virtual void ShadeSpan(const PixelSpan& span, Color* out, bool* keep) const;
};

/// Base of programs whose Pixel the renderer runs inline over whole spans:
/// `struct MyProgram final : PixelProgram<MyProgram>`.
template <class Derived> class PixelProgram : public ShaderProgram
{
  public:
    void ShadeSpan(const PixelSpan& span, Color* out, bool* keep) const final
    {
        const Derived& self = static_cast<const Derived&>(*this);
        PixelInput in;
        in.frontFacing = span.frontFacing;
        in.position.y = static_cast<float>(span.y) + 0.5f;
        for (int i = 0; i < span.count; ++i)
        {
            in.varyings = span.varyings + static_cast<ptrdiff_t>(i) * span.stride;
            in.position.x = static_cast<float>(span.x[i]) + 0.5f;
            keep[i] = self.Derived::Pixel(in, out[i]);
        }
    }
};

/// A shader: a named C++ program over the software rasteriser, registered once (RegisterShader)
/// and found by name. Registry entries live for the process; registering a name again replaces the
/// definition in place, so pointers held by materials stay valid.
class Shader
{
  public:
    using Factory = std::function<std::unique_ptr<ShaderProgram>(const ShaderContext&)>;

    /// Registry name ("Unlit/Color").
    std::string name;
    /// Number of varyings the vertex stage writes (0..MaxVaryings).
    int varyingCount = 0;
    /// Queue of materials that do not set their own.
    int renderQueue = RenderQueue::Geometry;
    /// Default fixed-function state.
    RenderState state;
    /// Int properties that override the state when set (empty: fixed): cull mode.
    std::string cullProperty = "_Cull";
    /// Int property holding the source blend factor (turns blending on when set).
    std::string blendSrcProperty;
    /// Int property holding the destination blend factor.
    std::string blendDstProperty;
    /// Int property turning depth writes on (non-zero) or off.
    std::string depthWriteProperty;
    /// Builds the per-draw program.
    Factory create;
    /// Tags as name and value ("RenderType" "Opaque"); a camera drawing with a replacement shader picks
    /// programs by them.
    std::vector<std::pair<std::string, std::string>> tags;
    /// Further programs of a replacement shader, each with its own tags (searched after this one).
    std::vector<Shader> subShaders;

    /// The value of a tag ("" when the shader has none of that name).
    std::string_view GetTag(std::string_view tagName) const;
    /// For a material drawn through this shader as a camera's replacement: the program (this shader or
    /// one of its sub-shaders) whose `tagName` tag equals the material shader's; null (not drawn) when
    /// none does or the material's shader has no such tag. An empty tag name takes this shader for
    /// every material.
    const Shader* ReplacementFor(const Shader& materialShader, std::string_view tagName) const;

    /// Registers (or replaces) a shader by its name; returns the registry entry.
    static const Shader* Register(Shader shader);
    /// The shader registered under name, or null.
    static const Shader* Find(std::string_view name);
    /// Names of every registered shader (sorted).
    static std::vector<std::string> Names();

    /// The id of a property name, the same for the whole process (never 0 for a non-empty name).
    static int PropertyToId(std::string_view name);
    /// The name of a property id ("" for unknown ids).
    static const std::string& IdToName(int id);

    /// Global values, read by every draw after its block and material.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalInt(std::string_view name, int value);
    static void SetGlobalInt(int id, int value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalColor(int id, const Color& value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static void SetGlobalVector(int id, const Vector4& value);
    /// Stores a global texture (null: none).
    static void SetGlobalTexture(std::string_view name, Texture* value);
    static void SetGlobalTexture(int id, Texture* value);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    /// Global float; fallback when unset.
    static float GetGlobalFloat(std::string_view name, float fallback = 0.f);
    /// Global int; fallback when unset.
    static int GetGlobalInt(std::string_view name, int fallback = 0);
    /// Global colour; fallback when unset.
    static Color GetGlobalColor(std::string_view name, const Color& fallback = Color());
    /// Global vector; fallback when unset.
    static Vector4 GetGlobalVector(std::string_view name, const Vector4& fallback = Vector4());
    /// Global texture; null when unset or destroyed.
    static Texture* GetGlobalTexture(std::string_view name);
    /// All global values (read by draws).
    static const MaterialPropertyBlock& Globals();

    /// Turns a global keyword on.
    static void EnableKeyword(std::string_view keyword);
    /// Turns a global keyword off.
    static void DisableKeyword(std::string_view keyword);
    /// True while a global keyword is on.
    static bool IsKeywordEnabled(std::string_view keyword);

    /// Clears global values and keywords (tests); registered shaders stay.
    static void ResetGlobals();
};

} // namespace engine
