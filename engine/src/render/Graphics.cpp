/*
 * Draws scenes, single meshes, texture copies and the overlay into render textures; each draw goes
 * through Submit to a Rasterizer, which is flushed at the end. RenderFrame is the path of a frame:
 * it clears the screen, renders the cameras by depth, runs the overlay callbacks, draws what they
 * recorded and empties the mesh queue. RenderCamera clears and draws one camera, with a chain of
 * image effects if it has any. The queue, callbacks, screen and shared materials live in one
 * GraphicsState, which Reset returns to its start for the most part.
 */
#include "engine/render/Graphics.h"

#include "Rasterizer.h"
#include "RenderAssets.h"
#include "StandardShaders.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/frame/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "frame/FrameHook.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace engine
{
namespace
{
using render_detail::GeometryView;
using render_detail::PixelRect;
using render_detail::Rasterizer;

struct OverlayCallback
{
    int id;
    int order;
    std::function<void(OverlayDrawList&)> fn;
};

// A mesh waiting for the cameras of this frame. It holds references instead of plain pointers
// because either asset may be destroyed before the draw; DrawScene checks both again.
struct QueuedMesh
{
    Ref<Mesh> mesh;
    Matrix4x4 matrix;
    Ref<Material> material;
    int layer;
    int subMesh;
};

struct GraphicsState
{
    std::vector<QueuedMesh> queued;
    FrameHook clearQueue;
    Ref<RenderTexture> screen;
    // True after a frame that skipped drawing the screen, whose pixels are then from an earlier
    // one.
    bool screenStale = false;
    int width = Graphics::DefaultWidth;
    int height = Graphics::DefaultHeight;
    std::vector<OverlayCallback> overlays;
    int nextOverlayId = 1;
    OverlayDrawList overlayList;
    Ref<Material> uiMaterial;
    Ref<Material> blitMaterial;
};

GraphicsState& S()
{
    static GraphicsState s;
    return s;
}

Material* SharedMaterial(Ref<Material>& slot, const char* shader)
{
    // Made on first use, and again whenever the reference has become empty.
    if (!slot)
    {
        slot = Material::Create(shader);
        slot->SetName(shader);
    }
    return slot.Get();
}

// The shader's fixed state with the material's (or block's, or global) overrides.
RenderState ResolveState(const Shader& shader, const ShaderContext& ctx)
{
    RenderState st = shader.state;
    // Passed to GetInt as the default, so that a property set to 0 can be told from one that is
    // not set.
    constexpr int Unset = -9999;
    if (!shader.cullProperty.empty())
        if (const int v = ctx.GetInt(Shader::PropertyToId(shader.cullProperty), Unset); v != Unset)
            st.cull = static_cast<CullMode>(std::clamp(v, 0, 2));
    // The two factors override only as a pair; with one of them missing, the shader's own blending
    // stays.
    if (!shader.blendSrcProperty.empty() && !shader.blendDstProperty.empty())
    {
        const int src = ctx.GetInt(Shader::PropertyToId(shader.blendSrcProperty), Unset);
        const int dst = ctx.GetInt(Shader::PropertyToId(shader.blendDstProperty), Unset);
        if (src != Unset && dst != Unset)
        {
            // The clamp keeps any number a material holds within 0 to 10 before it becomes an enum
            // value.
            st.srcFactor = static_cast<BlendFactor>(std::clamp(src, 0, 10));
            st.dstFactor = static_cast<BlendFactor>(std::clamp(dst, 0, 10));
            // One and Zero mean source times 1 plus target times 0, which is plain overwriting, so
            // blending is switched off.
            st.blend = !(st.srcFactor == BlendFactor::One && st.dstFactor == BlendFactor::Zero);
        }
    }
    if (!shader.depthWriteProperty.empty())
        if (const int v = ctx.GetInt(Shader::PropertyToId(shader.depthWriteProperty), Unset); v != Unset)
            st.depthWrite = v != 0;
    return st;
}

void FillLighting(ShaderContext& ctx)
{
    ctx.ambientColor = Light::AmbientColor();
    // Without a main light, or one without a transform, the context keeps its default light
    // direction and colour.
    if (const Light* light = Light::Main(); light && light->GetTransform())
    {
        ctx.lightDirection = light->GetTransform()->Forward().Normalized();
        const Color c = light->GetColor();
        const float i = light->Intensity();
        ctx.lightColor = Color(c.r * i, c.g * i, c.b * i, 1.f);
    }
}

// Builds the program and queues one draw; a shader that throws is logged and the draw skipped.
void Submit(Rasterizer& r, const GeometryView& g, const Material& material, const ShaderContext& ctx,
            const PixelRect* clip, const RenderState* forced = nullptr, const Shader* replacement = nullptr)
{
    // A replacement supplies the program and the fixed state; the properties still come from the
    // item's material through ctx.
    const Shader& shader = replacement ? *replacement : *material.GetShader();
    try
    {
        std::unique_ptr<ShaderProgram> program = shader.create(ctx);
        RenderState st = ResolveState(shader, ctx);
        if (forced)
        {
            // Only these three fields are forced. Blending stays as the shader and material say,
            // which blits and overlay draws rely on.
            st.depthTest = forced->depthTest;
            st.depthWrite = forced->depthWrite;
            st.cull = forced->cull;
        }
        r.Draw(g, shader, std::move(program), st, clip);
    }
    catch (const std::exception& e)
    {
        Console::LogException(e);
    }
}

// Set only while DrawScene gathers its meshes, so that a renderer asked for its mesh can find out
// which camera it is for; null at other times.
const Camera* g_drawingCamera = nullptr;

// One submesh to draw, with its sort keys. The renderer is null for a queued mesh. The raw
// pointers are meant to last only for one DrawScene.
struct DrawItem
{
    Renderer* renderer;
    const Mesh* mesh;
    Matrix4x4 model;
    Material* material;
    int subMesh;
    int queue;
    float distance;
    size_t order;
};

// The same choice as Camera::ProjectionMatrix, but with the aspect passed in, as the target may
// have another shape than the camera's own.
Matrix4x4 ProjectionFor(const Camera& cam, float aspect)
{
    if (cam.Orthographic())
    {
        const float h = cam.OrthographicSize(), w = h * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, cam.NearClipPlane(), cam.FarClipPlane());
    }
    return Matrix4x4::Perspective(cam.FieldOfView(), aspect, cam.NearClipPlane(), cam.FarClipPlane());
}

// The camera's viewport rectangle in the pixels of a target; null when it covers the whole target.
std::optional<PixelRect> ViewportPixels(const Camera& camera, const RenderTexture& target)
{
    const Rect r = camera.GetRect();
    if (r.x <= 0.f && r.y <= 0.f && r.x + r.width >= 1.f && r.y + r.height >= 1.f)
        return std::nullopt;
    const float w = static_cast<float>(target.Width()), h = static_cast<float>(target.Height());
    PixelRect p;
    // Edges are rounded as in Camera::PixelRect, so the two agree on a target of the same size.
    // The right half of 800 by 600 becomes x 400 to 800, y 0 to 600.
    p.x0 = static_cast<int>(std::round(r.x * w));
    p.y0 = static_cast<int>(std::round(r.y * h));
    p.x1 = static_cast<int>(std::round((r.x + r.width) * w));
    p.y1 = static_cast<int>(std::round((r.y + r.height) * h));
    return p;
}

void DrawScene(Camera& camera, RenderTexture& target)
{
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    const std::optional<PixelRect> viewport = ViewportPixels(camera, target);
    // The camera's own aspect, with any override, holds for its own texture or a target as wide as
    // its pixels. Another target brings its own shape.
    float aspect = camera.TargetTexture() == &target || target.Width() == camera.PixelWidth()
                       ? camera.Aspect()
                       : static_cast<float>(target.Width()) / static_cast<float>(target.Height());
    // On such a foreign target with a partial viewport the rectangle's shape counts instead: 400
    // by 600 pixels give 0.667. The max keeps an empty rectangle from dividing by zero.
    if (viewport && camera.TargetTexture() != &target && target.Width() != camera.PixelWidth())
        aspect = static_cast<float>(std::max(1, viewport->x1 - viewport->x0)) /
                 static_cast<float>(std::max(1, viewport->y1 - viewport->y0));
    Matrix4x4 projection = ProjectionFor(camera, aspect);
    if (viewport)
    {
        // Squeeze clip space into the rectangle: x' = sx x + ox w keeps the perspective divide intact.
        const float tw = static_cast<float>(target.Width()), th = static_cast<float>(target.Height());
        // For x 400 to 800 on a target 800 wide, sx is 0.5 and ox is 1200 / 800 - 1 = 0.5. Clip x
        // -1 then lands on 0 and 1 stays 1, the right half.
        const float sx = static_cast<float>(viewport->x1 - viewport->x0) / tw;
        const float sy = static_cast<float>(viewport->y1 - viewport->y0) / th;
        const float ox = static_cast<float>(viewport->x0 + viewport->x1) / tw - 1.f;
        const float oy = static_cast<float>(viewport->y0 + viewport->y1) / th - 1.f;
        projection = Matrix4x4::Translate({ox, oy, 0.f}) * Matrix4x4::Scale({sx, sy, 1.f}) * projection;
    }
    const uint32_t mask = camera.CullingMask();

    std::vector<DrawItem> items;
    const std::vector<Renderer*> renderers = Renderer::Enabled();
    g_drawingCamera = &camera;
    for (Renderer* r : renderers)
    {
        const SceneObject* object = r->GetSceneObject();
        // Each layer is one bit of the mask: layer 3 is drawn if bit 8 is set.
        if (!object || !object->ActiveInHierarchy() || !(mask & (1u << object->Layer())))
            continue;
        Matrix4x4 model;
        const Mesh* mesh = r->DrawMesh(model);
        if (!mesh || mesh->VertexCount() == 0)
            continue;
        const Vector3 centre = model.MultiplyPoint3x4(mesh->GetBounds().center);
        // View space looks along -z, so the sign is turned to make points in front positive. One
        // distance, taken at the centre of the bounds, serves all submeshes.
        const float distance = -(view.MultiplyPoint3x4(centre)).z;
        const std::vector<Material*> materials = r->SharedMaterials();
        // Materials and submeshes pair up by index and the surplus of either is left out: 3
        // submeshes with 2 materials give 2 draws.
        const int subs = std::min(static_cast<int>(materials.size()), mesh->SubMeshCount());
        for (int s = 0; s < subs; ++s)
            if (materials[s])
                items.push_back({r, mesh, model, materials[s], s, materials[s]->GetRenderQueue(), distance,
                                 items.size()});
    }
    // The queue is read but not emptied, so every camera of the frame can draw these meshes;
    // RenderFrame clears it afterwards.
    for (const QueuedMesh& q : S().queued)
    {
        Mesh* mesh = q.mesh.Get();
        Material* material = q.material.Get();
        // The upper bound of subMesh is checked here, at the time of drawing, because DrawMesh
        // tests only for negative values.
        if (!mesh || !material || mesh->VertexCount() == 0 || !(mask & (1u << q.layer)) ||
            q.subMesh >= mesh->SubMeshCount())
            continue;
        const Vector3 centre = q.matrix.MultiplyPoint3x4(mesh->GetBounds().center);
        const float distance = -(view.MultiplyPoint3x4(centre)).z;
        items.push_back({nullptr, mesh, q.matrix, material, q.subMesh, material->GetRenderQueue(), distance,
                         items.size()});
    }
    g_drawingCamera = nullptr;
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b)
                     {
                         // The queue number outranks distance, so a material can force its place
                         // in the order.
                         if (a.queue != b.queue)
                             return a.queue < b.queue;
                         const bool transparent = a.queue >= RenderQueue::TransparentStart;
                         // Opaque items go near to far, so that hidden surfaces can fail the depth
                         // test early. Transparent ones go far to near, because blending needs
                         // what lies behind to be there already.
                         if (a.distance != b.distance)
                             return transparent ? a.distance > b.distance : a.distance < b.distance;
                         // Equal items keep the order they were gathered in, which stops them from
                         // swapping between frames.
                         return a.order < b.order;
                     });

    Rasterizer raster(target);
    // Holds what all items share; each item copies it and adds its own matrices, material and
    // block.
    ShaderContext base;
    base.view = view;
    base.projection = projection;
    base.cameraPosition = camera.GetTransform() ? camera.GetTransform()->Position() : Vector3();
    FillLighting(base);
    const Shader* replacementShader = camera.ReplacementShader();
    for (const DrawItem& item : items)
    {
        const Shader* replacement = nullptr;
        if (replacementShader)
        {
            replacement =
                replacementShader->ReplacementFor(*item.material->GetShader(), camera.ReplacementTag());
            // With a replacement shader set, an item that finds no counterpart is not drawn at
            // all.
            if (!replacement)
                continue;
        }
        ShaderContext ctx = base;
        ctx.model = item.model;
        // Read from the right: model to world, world to view, view to clip. This projection
        // includes the viewport squeeze, unlike the camera's own.
        ctx.modelViewProjection = projection * view * item.model;
        ctx.material = item.material;
        ctx.block =
            item.renderer && item.renderer->HasPropertyBlock() ? &item.renderer->PropertyBlock() : nullptr;
        Submit(raster, GeometryView::Of(*item.mesh, item.subMesh), *item.material, ctx,
               viewport ? &*viewport : nullptr, nullptr, replacement);
    }
    // Submit only queues, so the picture is complete after this call.
    raster.Flush();
}

// Clears only the camera's viewport rectangle when it does not cover the whole target.
void ClearRect(RenderTexture& target, const PixelRect& r, bool depth, bool color, const Color& c)
{
    const Color32 c32(c);
    // Cutting the rectangle to the target keeps the writes below inside its memory; one wholly
    // outside leaves the loops empty.
    const int x0 = std::max(0, r.x0), y0 = std::max(0, r.y0);
    const int x1 = std::min(target.Width(), r.x1), y1 = std::min(target.Height(), r.y1);
    uint8_t* texels = target.RawData();
    float* depths = target.DepthData();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            // Rows follow each other: x 3, y 2 in a target 10 wide is texel 23, whose four bytes
            // start at 92.
            const size_t i =
                static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(target.Width());
            if (color)
            {
                texels[i * 4 + 0] = c32.r;
                texels[i * 4 + 1] = c32.g;
                texels[i * 4 + 2] = c32.b;
                texels[i * 4 + 3] = c32.a;
            }
            // A target may have no depth buffer, so this is asked before writing.
            if (depth && target.HasDepth())
                depths[i] = 1.f;
        }
}

void Clear(const Camera& camera, RenderTexture& target)
{
    if (const std::optional<PixelRect> viewport = ViewportPixels(camera, target))
    {
        const CameraClearFlags f = camera.ClearFlags();
        // Depth clears only the depth values; SolidColor and Skybox fill the colour too, as in the
        // switch below.
        if (f != CameraClearFlags::Nothing)
            ClearRect(target, *viewport, true, f != CameraClearFlags::Depth, camera.BackgroundColor());
        return;
    }
    switch (camera.ClearFlags())
    {
    // Handled like SolidColor: the background colour is the fill.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
        target.Clear(true, true, camera.BackgroundColor());
        break;
    case CameraClearFlags::Depth:
        target.Clear(true, false, Color());
        break;
    case CameraClearFlags::Nothing:
        break;
    }
}
} // namespace

const Camera* Renderer::DrawingCamera()
{
    return g_drawingCamera;
}

RenderTexture* Graphics::Screen()
{
    GraphicsState& s = S();
    // Made on first use with the size last set, so SetScreenSize may come before anything is
    // drawn.
    if (!s.screen)
    {
        s.screen = RenderTexture::Create(s.width, s.height, 24);
        s.screen->SetName("Screen");
    }
    return s.screen.Get();
}

void Graphics::SetScreenSize(int width, int height)
{
    GraphicsState& s = S();
    // At least one pixel each way, so a size of 0 by 0 becomes 1 by 1 and width / height stays
    // defined.
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    // If this call has just created the screen, it already has the new size and the resize is
    // skipped.
    RenderTexture* screen = Screen();
    if (screen->Width() != s.width || screen->Height() != s.height)
        screen->Resize(s.width, s.height);
}

void Graphics::InstallRenderer(Display* display)
{
    RegisterStandardShaders();
    // The hook keeps the plain pointer, so the display must live as long as the hook can run.
    Engine::AddHook(FrameStage::Render,
                    [display]
                    {
                        // Without a display every frame is drawn. With one that will not use the
                        // frame, the screen is skipped, yet Present is still called.
                        const bool used = !display || display->UsesNextFrame();
                        RenderFrame(used);
                        if (display)
                            display->Present(*Screen());
                    });
}

namespace
{
bool ClearsWholeTarget(const Camera& camera, const RenderTexture& target)
{
    const CameraClearFlags flags = camera.ClearFlags();
    // A camera with image effects clears a temporary texture instead of the target, so it does not
    // count, nor does one with a partial viewport.
    return (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) &&
           !ViewportPixels(camera, target) && camera.ImageEffects().empty();
}
} // namespace

void Graphics::RenderFrame(bool drawScreen)
{
    RegisterStandardShaders();
    GraphicsState& s = S();
    RenderTexture* screen = Screen();
    // A copied list: a camera may be destroyed while others render, hence the IsAlive tests on its
    // entries.
    const std::vector<Camera*> cameras = Camera::AllCameras();
    if (drawScreen)
    {
        // The first camera on the screen usually clears it itself; clearing twice is wasted work.
        const Camera* first = nullptr;
        for (Camera* camera : cameras)
            if (engine::IsAlive(camera) && !camera->TargetTexture())
            {
                first = camera;
                break;
            }
        // Needed when no camera draws to the screen, or when the first one leaves part of it
        // uncleared; old pixels would show there otherwise.
        if (!first || !ClearsWholeTarget(*first, *screen))
            screen->Clear(true, true, Color::Black());
    }
    // In a frame that skips the screen, cameras with a target texture still render, so their
    // textures stay current.
    for (Camera* camera : cameras)
        if (engine::IsAlive(camera) && (drawScreen || camera->TargetTexture()))
            RenderCamera(*camera);
    s.overlayList.Begin(screen->Width(), screen->Height(), drawScreen);
    // Run from a copy, so a callback may add or remove callbacks. One removed during the walk
    // still runs this frame, and an added one starts with the next.
    std::vector<OverlayCallback> callbacks = s.overlays;
    // Lower orders run first, so what they record is drawn below the rest; equal orders keep the
    // order of registration.
    std::stable_sort(callbacks.begin(), callbacks.end(),
                     [](const OverlayCallback& a, const OverlayCallback& b) { return a.order < b.order; });
    // The callbacks run even when nothing is drawn: interface layout and camera fitting live there.
    for (const OverlayCallback& cb : callbacks)
    {
        // Caught one by one, so a callback that throws does not stop those after it.
        try
        {
            cb.fn(s.overlayList);
        }
        catch (const std::exception& e)
        {
            Console::LogException(e);
        }
    }
    if (drawScreen)
        DrawOverlay(s.overlayList, screen);
    s.screenStale = !drawScreen;
    // Cleared only now, after the last camera; queued meshes last a single frame and must be
    // submitted again for the next.
    s.queued.clear();
}

void Graphics::DrawMesh(const Mesh* mesh, const Matrix4x4& matrix, const Material* material, int layer,
                        int subMesh)
{
    // The layer becomes a shift of a 32-bit mask in DrawScene, and shifting by a number outside 0
    // to 31 is undefined.
    if (layer < 0 || layer > 31)
    {
        Console::LogError(Format("Graphics.DrawMesh: layer {0} is outside 0..31", layer));
        return;
    }
    if (!engine::IsAlive(mesh) || !engine::IsAlive(material) || subMesh < 0)
        return;
    GraphicsState& s = S();
    // What no render took this frame goes at its end, so a frame without a renderer keeps nothing.
    if (s.clearQueue.Ensure(FrameStage::EndOfFrame, [] { S().queued.clear(); }))
        s.queued.clear();
    // The matrix is copied but the assets are referenced, so a change to the mesh or material
    // before the render shows, while a change to the caller's matrix does not.
    s.queued.push_back({const_cast<Mesh*>(mesh), matrix, const_cast<Material*>(material), layer, subMesh});
}

int Graphics::QueuedMeshCount()
{
    return static_cast<int>(S().queued.size());
}

bool Graphics::IsScreenStale()
{
    return S().screenStale;
}

void Graphics::RenderCamera(Camera& camera, RenderTexture* target)
{
    RegisterStandardShaders();
    // An explicit target wins over the camera's texture, and the screen is the last choice.
    RenderTexture* final = target ? target : camera.TargetTexture();
    if (!final)
        final = Screen();
    const std::vector<Camera::ImageEffect> effects = camera.ImageEffects();
    if (effects.empty())
    {
        Clear(camera, *final);
        DrawScene(camera, *final);
        return;
    }
    // An effect reads one texture and writes another, so the scene first goes to a temporary,
    // which needs its own depth buffer.
    RenderTexture* source = RenderTexture::GetTemporary(final->Width(), final->Height(), 24);
    // These flags keep the colours already in the target, so they are copied in before the scene
    // is drawn over them.
    if (camera.ClearFlags() == CameraClearFlags::Depth || camera.ClearFlags() == CameraClearFlags::Nothing)
        Blit(final, source);
    Clear(camera, *source);
    DrawScene(camera, *source);
    for (size_t i = 0; i < effects.size(); ++i)
    {
        const bool last = i + 1 == effects.size();
        // With three effects the scene in A goes to B, B to C, and C to the final target. Later
        // temporaries carry only colour, as no scene is drawn into them.
        RenderTexture* dest = last ? final : RenderTexture::GetTemporary(final->Width(), final->Height(), 0);
        try
        {
            effects[i](source, dest);
        }
        catch (const std::exception& e)
        {
            Console::LogException(e);
        }
        // Reached after a throw too, so each temporary is given back. The last dest is the final
        // target, and the loop ends before that could be released.
        RenderTexture::ReleaseTemporary(source);
        source = dest;
    }
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material)
{
    RegisterStandardShaders();
    // A null destination means the screen, and a null material a plain copy.
    RenderTexture* target = destination ? destination : Screen();
    Material* mat = material ? material : SharedMaterial(S().blitMaterial, "Hidden/BlitCopy");
    // A quad already in clip space: the identity transforms pass it straight through.
    static const Vector3 positions[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    // Matched to the positions, so corner (-1, -1) reads texture corner (0, 0) and the source
    // covers the target exactly.
    static const Vector4 uvs[4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    GeometryView g;
    g.positions = positions;
    g.uvs[0] = uvs;
    g.vertexCount = 4;
    g.indices = indices;
    g.indexCount = 6;
    MaterialPropertyBlock block;
    // The source goes into a block of this call, which leaves the material itself unchanged.
    block.SetTexture("_MainTex", source);
    ShaderContext ctx;
    ctx.material = mat;
    ctx.block = &block;
    RenderState forced;
    // The quad must cover every pixel whatever the winding or the target's depth, and must leave
    // that depth as it is.
    forced.cull = CullMode::Off;
    forced.depthTest = false;
    forced.depthWrite = false;
    Rasterizer raster(*target);
    Submit(raster, g, *mat, ctx, nullptr, &forced);
    // Done before returning, so the block outlives the draw and callers can read the target at
    // once.
    raster.Flush();
}

void Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& model, const Matrix4x4& view,
                           const Matrix4x4& projection, Material& material,
                           const MaterialPropertyBlock* block, int subMesh)
{
    // Draws into the active render texture, or the screen without one, and does not clear it, so
    // successive calls add up.
    RenderTexture* target = RenderTexture::Active() ? RenderTexture::Active() : Screen();
    ShaderContext ctx;
    ctx.model = model;
    ctx.view = view;
    ctx.projection = projection;
    ctx.modelViewProjection = projection * view * model;
    // The caller passes only a view matrix; the translation of its inverse is where the camera
    // stands.
    ctx.cameraPosition = view.Inverse().GetPosition();
    ctx.material = &material;
    ctx.block = block;
    FillLighting(ctx);
    Rasterizer raster(*target);
    Submit(raster, GeometryView::Of(mesh, subMesh), material, ctx, nullptr);
    raster.Flush();
}

int Graphics::AddOverlayCallback(std::function<void(OverlayDrawList&)> callback, int order)
{
    GraphicsState& s = S();
    // The counter is not set back by Reset, so an id kept from before cannot remove a newer
    // callback.
    const int id = s.nextOverlayId++;
    s.overlays.push_back({id, order, std::move(callback)});
    return id;
}

void Graphics::RemoveOverlayCallback(int id)
{
    std::erase_if(S().overlays, [id](const OverlayCallback& c) { return c.id == id; });
}

void Graphics::DrawOverlay(const OverlayDrawList& list, RenderTexture* target)
{
    RegisterStandardShaders();
    if (!target)
        target = Screen();
    Material* ui = SharedMaterial(S().uiMaterial, "UI/Default");
    // Maps overlay units to target pixels with y upwards: on a width of 800, x 0 becomes clip -1,
    // 400 becomes 0 and 800 becomes 1.
    const Matrix4x4 projection = Matrix4x4::Ortho(0.f, static_cast<float>(target->Width()), 0.f,
                                                  static_cast<float>(target->Height()), -1000.f, 1000.f);
    RenderState forced;
    forced.cull = CullMode::Off;
    forced.depthTest = false;
    forced.depthWrite = false;
    Rasterizer raster(*target);
    for (const OverlayDrawList::Draw& d : list.Draws())
    {
        // A draw whose material is not alive falls back to the shared UI one.
        Material* mat = engine::IsAlive(d.material) ? d.material : ui;
        GeometryView g;
        if (d.mesh)
        {
            // The mesh may have been destroyed since the draw was recorded; only this draw is then
            // left out.
            if (!engine::IsAlive(d.mesh))
                continue;
            g = GeometryView::Of(*d.mesh, 0);
        }
        else
        {
            // These point into the list's own arrays, so the list must stay unchanged until the
            // flush at the end.
            g.positions = d.positions.data();
            g.colors = d.colors.data();
            g.uvs[0] = d.uvs.data();
            g.vertexCount = static_cast<int>(d.positions.size());
            g.indices = d.indices.data();
            g.indexCount = static_cast<int>(d.indices.size());
        }
        PixelRect clip;
        // Rounded outwards, so pixels the edge only touches are kept: 10.3 to 20.2 becomes 10 to
        // 21.
        if (d.clip)
            clip = {static_cast<int>(std::floor(d.clip->XMin())),
                    static_cast<int>(std::floor(d.clip->YMin())), static_cast<int>(std::ceil(d.clip->XMax())),
                    static_cast<int>(std::ceil(d.clip->YMax()))};
        ShaderContext ctx;
        ctx.model = d.toScreen;
        ctx.projection = projection;
        // There is no view matrix, since toScreen already leads to target pixels.
        ctx.modelViewProjection = projection * d.toScreen;
        ctx.material = mat;
        ctx.block = &d.block;
        // With the depth test off, the order of the list decides what covers what: later draws lie
        // on top.
        Submit(raster, g, *mat, ctx, d.clip ? &clip : nullptr, &forced);
    }
    raster.Flush();
}

void Graphics::SetThreadCount(int count)
{
    render_detail::SetDrawThreads(count);
}
int Graphics::ThreadCount()
{
    return render_detail::DrawThreads();
}

void Graphics::Reset()
{
    GraphicsState& s = S();
    s.overlays.clear();
    s.queued.clear();
    // Empties the recorded draws before the assets go, since they hold plain pointers to meshes
    // and materials.
    s.overlayList.Begin(0, 0);
    // Must come before the assets are destroyed, or the active target could be left pointing at a
    // dead texture.
    RenderTexture::SetActive(nullptr);
    render_detail::DestroyTrackedAssets();
    // The next Screen call that has to create the texture uses these defaults.
    s.width = DefaultWidth;
    s.height = DefaultHeight;
    Shader::ResetGlobals();
    RenderSettings::Reset();
    Light::SetAmbientColor({0.2f, 0.2f, 0.2f, 1.f});
}

} // namespace engine
