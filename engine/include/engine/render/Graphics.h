#pragma once

#include "engine/math/Matrix4x4.h"

#include <functional>

namespace engine
{

class Camera;
class Display;
class Material;
class MaterialPropertyBlock;
class Mesh;
class OverlayDrawList;
class RenderTexture;
class Texture;

/// The software renderer: the screen image, per-frame drawing of every camera then the interface
/// overlay, blits and immediate mesh draws. Drawing splits the target into tiles shared by a small
/// thread pool; the pixels do not depend on the thread count. Main thread only.
class Graphics
{
  public:
    /// Default screen size: portrait.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    /// Adds the frame loop's render hook: RenderFrame, then presents the screen to `display` (when
    /// not null; it must outlive the hook). A display that will not use the frame (headless, no
    /// screenshot due) gets a frame whose screen image is not drawn (RenderFrame(false)). Call again
    /// after Engine::Reset, which drops hooks.
    static void InstallRenderer(Display* display = nullptr);

    /// The screen image (never null; lives for the process).
    static RenderTexture* Screen();
    /// Resizes the screen image (sizes below 1 become 1).
    static void SetScreenSize(int width, int height);

    /// Draws one frame into the screen: every enabled camera by depth, then the overlay callbacks'
    /// draws. The screen starts black unless the first camera drawing into it clears it anyway.
    /// With `drawScreen` false only what game code can read is drawn (cameras with a target
    /// texture) and the overlay callbacks still run, but the screen image is left stale; reading it
    /// back (Texture2D::ReadPixels) draws it first.
    static void RenderFrame(bool drawScreen = true);
    /// True when the last frame left the screen image undrawn (RenderFrame(false)).
    static bool IsScreenStale();
    /// Draws the scene through a camera into a target (null: the camera's target).
    static void RenderCamera(Camera& camera, RenderTexture* target = nullptr);

    /// Copies source into destination (null: the screen) through material (null: a plain copy),
    /// with the source as "_MainTex", as a full-target quad.
    static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr);
    /// Draws a mesh sub-mesh now into the active target (RenderTexture::Active) as seen through
    /// `view` and `projection`, with a material and an optional block.
    static void DrawMeshNow(const Mesh& mesh, const Matrix4x4& model, const Matrix4x4& view,
                            const Matrix4x4& projection, Material& material,
                            const MaterialPropertyBlock* block = nullptr, int subMesh = 0);

    /// Queues a mesh to be drawn in this frame only, with a model matrix and a material, as if a
    /// renderer on `layer` held it: every camera whose culling mask has the layer draws it. The queue
    /// empties after the frame's render (and at the end of every frame, also when nothing renders).
    /// A mesh or material destroyed before the render is skipped; a layer outside 0..31 is refused.
    static void DrawMesh(const Mesh* mesh, const Matrix4x4& matrix, const Material* material, int layer,
                         int subMesh = 0);
    /// Number of meshes queued for this frame.
    static int QueuedMeshCount();

    /// Adds a callback that fills interface draws each frame after the cameras drew; callbacks run in
    /// ascending order, then in adding order. Returns an id for RemoveOverlayCallback.
    static int AddOverlayCallback(std::function<void(OverlayDrawList&)> callback, int order = 0);
    /// Removes an overlay callback.
    static void RemoveOverlayCallback(int id);
    /// Draws a filled overlay list into a target now (null: the screen).
    static void DrawOverlay(const OverlayDrawList& list, RenderTexture* target = nullptr);

    /// Worker threads used for drawing (0: one per core up to 16; 1: the calling thread only).
    static void SetThreadCount(int count);
    /// Threads drawing uses (the calling thread included).
    static int ThreadCount();

    /// Back to the start-up state (tests): destroys every mesh, material, texture and sprite still
    /// alive, empties the temporary target pool and the overlay callbacks, resets the screen size,
    /// the active target, global shader values and the ambient colour.
    static void Reset();
};

} // namespace engine
