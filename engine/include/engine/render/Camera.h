#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{

/// What a camera clears before drawing.
enum class CameraClearFlags
{
    Skybox,     ///< colour (to the background colour: no sky is drawn) and depth
    SolidColor, ///< colour to the background colour, and depth
    Depth,      ///< depth only
    Nothing     ///< nothing
};

class Shader;

/// Flags of the textures a camera is asked to prepare for shaders; kept for the shaders that read
/// them: the renderer makes none of these textures itself.
namespace DepthTextureMode
{
inline constexpr int None = 0;
inline constexpr int Depth = 1;
inline constexpr int DepthNormals = 2;
inline constexpr int MotionVectors = 4;
} // namespace DepthTextureMode

/// A view into the scene: draws, in depth order with the other enabled cameras, the renderers whose
/// layer is in its culling mask into its target texture (the screen when none). Screen points are
/// target pixels with the origin at the bottom left and y up, z the distance in front of the camera
/// in world units; viewport points are the same normalised to 0..1.
class Camera : public Component
{
  public:
    /// Image effect: reads `source`, writes `destination` (null destination: the camera's target).
    using ImageEffect = std::function<void(RenderTexture* source, RenderTexture* destination)>;

    ~Camera() override;

    /// Orthographic instead of perspective.
    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool value) { m_orthographic = value; }
    /// Half the view height in world units (orthographic).
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float value) { m_orthographicSize = value; }
    /// Vertical field of view in degrees (perspective).
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    /// Width / height: set explicitly, or the viewport rectangle's in target pixels when never set
    /// (or after ResetAspect).
    float Aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    /// Goes back to the target's aspect.
    void ResetAspect() { m_aspect = 0.f; }
    /// Near clip distance in world units.
    float NearClipPlane() const { return m_near; }
    void SetNearClipPlane(float value) { m_near = value; }
    /// Far clip distance in world units.
    float FarClipPlane() const { return m_far; }
    void SetFarClipPlane(float value) { m_far = value; }
    /// Draw order among cameras: lower depth first.
    float Depth() const { return m_depth; }
    void SetDepth(float value) { m_depth = value; }
    /// What is cleared before drawing.
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    /// Clear colour.
    const Color& BackgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color& color) { m_background = color; }
    /// Bit i set: objects on layer i are drawn (default all).
    uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }
    /// Target texture (null: the screen).
    RenderTexture* TargetTexture() const { return m_target.Get(); }
    void SetTargetTexture(RenderTexture* texture) { m_target = texture; }
    /// Marks this camera as the main camera.
    bool IsMain() const { return m_isMain; }
    void SetIsMain(bool value) { m_isMain = value; }

    /// DepthTextureMode flags (kept only, see there).
    int GetDepthTextureMode() const { return m_depthTextureMode; }
    void SetDepthTextureMode(int flags) { m_depthTextureMode = flags; }

    /// Draws every material through the replacement shader's program picked by the `tag` tag (see
    /// Shader::ReplacementFor); materials without a match are skipped.
    void SetReplacementShader(const Shader* shader, std::string tag);
    /// Back to each material's own shader.
    void ResetReplacementShader();
    const Shader* ReplacementShader() const { return m_replacement; }
    const std::string& ReplacementTag() const { return m_replacementTag; }

    /// Takes every setting of another camera: projection, clipping, depth, clearing, culling mask,
    /// target, viewport rectangle, depth-texture flags and replacement shader. Not copied: the main
    /// mark and the image effects (code hooks of their own camera), nor the transform.
    void CopyFrom(const Camera& other);

    /// Normalised viewport rectangle inside the target ((0, 0, 1, 1) by default): the camera clears
    /// and draws only there, and viewport points span it. Set values are clamped into 0..1.
    const engine::Rect& GetRect() const { return m_rect; }
    void SetRect(const engine::Rect& rect);
    /// The viewport rectangle in target pixels (edges rounded to whole pixels).
    engine::Rect PixelRect() const;

    /// Target width in pixels.
    int PixelWidth() const;
    /// Target height in pixels.
    int PixelHeight() const;

    /// World to camera space (right-handed, looking down -z).
    Matrix4x4 WorldToCameraMatrix() const;
    /// Camera space to clip space.
    Matrix4x4 ProjectionMatrix() const;

    /// World point to screen point.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// World point to viewport point.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// Screen point (z = distance in front) to world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Viewport point (z = distance in front) to world point.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// Screen point to viewport point (z kept).
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    /// Viewport point to screen point (z kept).
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// Ray from the near plane through a screen point (unit direction).
    Ray ScreenPointToRay(Vector3 screen) const;
    /// Ray from the near plane through a viewport point (unit direction).
    Ray ViewportPointToRay(Vector3 viewport) const;

    /// Draws the scene through this camera into its target now (enabled or not).
    void Render();

    /// Adds an image effect run after the camera drew, in adding order; returns an id.
    int AddImageEffect(ImageEffect effect);
    /// Removes an image effect by id.
    void RemoveImageEffect(int id);
    /// The image effects in order.
    std::vector<ImageEffect> ImageEffects() const;

    /// The first enabled camera marked main (enable order), or null.
    static Camera* Main();
    /// Every enabled camera on an active object, by depth (equal depths in enable order).
    static std::vector<Camera*> AllCameras();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool m_orthographic = false;
    float m_orthographicSize = 5.f;
    float m_fieldOfView = 60.f;
    float m_aspect = 0.f;
    float m_near = 0.3f;
    float m_far = 1000.f;
    float m_depth = 0.f;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_background{0.19215687f, 0.3019608f, 0.4745098f, 0.f};
    uint32_t m_cullingMask = 0xFFFFFFFFu;
    Ref<RenderTexture> m_target;
    bool m_isMain = false;
    engine::Rect m_rect{0.f, 0.f, 1.f, 1.f};
    int m_depthTextureMode = DepthTextureMode::None;
    const Shader* m_replacement = nullptr;
    std::string m_replacementTag;
    std::vector<std::pair<int, ImageEffect>> m_effects;
    int m_nextEffectId = 1;
};

} // namespace engine
