#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

#include <optional>
#include <vector>

namespace engine
{

class Camera;
class RectTransform;
template <typename T> class TypeBuilder;

/// The root of an interface drawn over the 3D view. Its object's rect transform covers the screen in
/// canvas units (screen pixels / ScaleFactor). Root canvases draw after every camera, camera canvases
/// first, then overlay canvases, each group by ascending sort order (equal orders in hierarchy
/// order); the top-most is hit first by the pointer. A canvas nested in another is an ordinary element.
class Canvas : public Component
{
  public:
    /// Where the canvas lives.
    enum class RenderMode
    {
        ScreenSpaceOverlay, ///< screen pixels: world space is screen pixels
        ScreenSpaceCamera   ///< a plane PlaneDistance in front of WorldCamera, filling its view
    };

    /// The mode.
    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    /// Draw order among canvases: higher draws later (on top).
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);
    /// The camera of ScreenSpaceCamera (none: drawn as an overlay).
    Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    /// Distance of the plane in front of the camera, world units (ScreenSpaceCamera).
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float d);
    /// Screen pixels per canvas unit (set by a CanvasScaler on the same object when present).
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float f);

    /// True for a canvas without an enclosing canvas.
    bool IsRootCanvas() const;
    /// The outermost canvas of this one (itself for a root).
    Canvas* RootCanvas() const;
    /// The camera events and drawing use: WorldCamera in ScreenSpaceCamera, else null.
    Camera* EventCamera() const;
    /// The canvas rect transform (never null once created).
    RectTransform* GetRectTransform() const;

    /// Sizes and places the root rectangle for the current screen (the interface pass calls it).
    void UpdateRoot();
    /// World point of a screen point on the canvas plane (screen pixels in, world out); none when the
    /// camera's ray misses the plane.
    std::optional<Vector3> ScreenToWorld(Vector2 screen) const;
    /// Screen point of a world point on the canvas (pixels).
    Vector2 WorldToScreen(const Vector3& world) const;

    /// The enabled root canvases on active objects in draw order (bottom first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    static void RegisterFields(TypeBuilder<Canvas>& t);

  protected:
    void OnCreate() override;

  private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100.f;
    float m_scaleFactor = 1.f;
};

} // namespace engine
