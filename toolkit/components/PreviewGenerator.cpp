/*
 * Renders a scene object, or a clone of it, into a texture through a camera made for that one
 * shot. CreatePreview moves the target to the preview position, measures it there, derives image
 * size and camera from the bounds and keeps it all in a shared Capture. Shoot renders, reads the
 * pixels back, cleans up and hands the texture over, either directly or from a routine that waits
 * first. LatePreviewQueued counts captures in flight across generators and shifts the next target
 * by that many offsets.
 */
#include "toolkit/components/PreviewGenerator.h"

#include "engine/content/Templates.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Routine.h"
#include "toolkit/components/IPreviewComponent.h"
#include "toolkit/helpers/DummyBehaviour.h"
#include "toolkit/helpers/ObjectUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace TamselExtra
{

const PreviewGenerator PreviewGenerator::Default{};
// With the default position and offset, a capture started while two are pending is placed at
// (10199, 10199, -9999).
int PreviewGenerator::LatePreviewQueued = 0;

namespace
{
// One capture's objects, owned until its clean-up step.
struct Capture
{
    // A copy, so changing the generator after CreatePreview does not affect a capture that is
    // still waiting.
    PreviewGenerator settings;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> original;
    // Decides the clean-up: a clone is destroyed, the caller's own object is moved back.
    bool cloned = false;
    engine::Vector3 originalPosition;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> dummy;
    engine::Vector2Int size;
    bool cleaned = false;

    void CleanUp()
    {
        // A second call must not lower the shared count again.
        if (cleaned)
            return;
        cleaned = true;
        PreviewGenerator::LatePreviewQueued -= 1;
        if (cloned)
        {
            if (engine::SceneObject* copy = target.Get())
                engine::Object::Destroy(copy);
        }
        else if (engine::SceneObject* obj = target.Get())
        {
            obj->GetTransform()->SetPosition(originalPosition);
        }
        if (engine::Camera* cam = camera.Get())
            engine::Object::Destroy(cam->GetSceneObject());
        if (engine::SceneObject* d = dummy.Get())
            engine::Object::Destroy(d);
    }

    std::vector<IPreviewComponent*> Listeners() const
    {
        std::vector<IPreviewComponent*> out;
        if (engine::SceneObject* obj = target.Get())
            for (engine::Component* c : obj->GetComponentsInChildren<engine::Component>(true))
                if (auto* l = dynamic_cast<IPreviewComponent*>(c); l && c->IsActiveAndEnabled())
                    out.push_back(l);
        return out;
    }

    engine::Texture2D* Shoot()
    {
        engine::SceneObject* obj = target.Get();
        engine::Camera* cam = camera.Get();
        // The target or the camera may have been destroyed during a timed wait. Cleaning up still
        // lowers the count and removes what is left before the callback gets null.
        if (!obj || !cam)
        {
            CleanUp();
            if (settings.onCapturedCallback)
                settings.onCapturedCallback(nullptr);
            return nullptr;
        }
        // The callback and the listeners run before the render, so their changes to the object
        // show in the picture. Image size and camera framing are already fixed by then and do not
        // follow a change of bounds.
        if (settings.onPreCaptureCallback)
            settings.onPreCaptureCallback(obj);
        const std::vector<IPreviewComponent*> listeners = Listeners();
        for (IPreviewComponent* l : listeners)
            l->OnPreviewCapturing(settings);

        // The active render texture is shared state: it is switched to `rt` for ReadPixels and
        // must be put back before `rt` is released.
        engine::RenderTexture* previous = engine::RenderTexture::Active();
        engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(size.x, size.y, 16);
        cam->SetTargetTexture(rt);
        // Enabled just for this render, so the camera stays out of ordinary frames while a timed
        // capture waits.
        cam->SetEnabled(true);
        cam->Render();
        cam->SetEnabled(false);
        cam->SetTargetTexture(nullptr);
        engine::Texture2D* tex = engine::Texture2D::Create(
            size.x, size.y,
            settings.transparentBackground ? engine::TextureFormat::RGBA8 : engine::TextureFormat::RGB8,
            false);
        tex->SetFilterMode(settings.imageFilterMode);
        engine::RenderTexture::SetActive(rt);
        tex->ReadPixels(engine::Rect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)), 0, 0);
        tex->Apply();
        engine::RenderTexture::SetActive(previous);
        engine::RenderTexture::ReleaseTemporary(rt);

        // Collected anew, so that components removed, disabled or added during the capture are
        // accounted for.
        for (IPreviewComponent* l : Listeners())
            l->OnPreviewCaptured(settings);
        // Comes before the callback, which therefore finds an uncloned object back in its place
        // and can start another capture without this one being counted.
        CleanUp();
        if (settings.onCapturedCallback)
            settings.onCapturedCallback(tex);
        return tex;
    }
};

engine::Routine TimedCapture(std::shared_ptr<Capture> capture)
{
    const PreviewGenerator& s = capture->settings;
    switch (s.captureTiming)
    {
    case PreviewGenerator::CaptureTiming::EndOfFrame:
        co_await engine::WaitForEndOfFrame{};
        break;
    case PreviewGenerator::CaptureTiming::NextFrame:
        // A counter of 1 waits one frame, 2.5 waits three (`waited` 0, 1 and 2), and 0 or less
        // waits none.
        for (int waited = 0; s.timingCounter > static_cast<float>(waited); ++waited)
            co_await engine::WaitForNextFrame{};
        break;
    case PreviewGenerator::CaptureTiming::NextSecond:
        co_await engine::WaitForSeconds(s.timingCounter);
        break;
    case PreviewGenerator::CaptureTiming::NextSecondRealtime:
        co_await engine::WaitForSecondsRealtime(s.timingCounter);
        break;
    case PreviewGenerator::CaptureTiming::Instant:
        break;
    }
    // The auxiliary object hosting this routine goes in the clean-up: keep the capture alive past it.
    const std::shared_ptr<Capture> keep = capture;
    keep->Shoot();
}

// Guards one side against the non-finite and zero sizes of flat or empty bounds.
int Side(double v)
{
    // Checked before the cast, since converting NaN or an out-of-range double to int is undefined.
    // 0.4 and infinity both give 1, and the cap below keeps huge values within int.
    if (!std::isfinite(v) || v < 1.0)
        return 1;
    return static_cast<int>(std::min(v, 1e9));
}
} // namespace

// The setters change this generator and return it for chaining. `Default` is const, so a chain
// based on it has to begin with Copy().
PreviewGenerator& PreviewGenerator::OnCaptured(std::function<void(engine::Texture2D*)> callback)
{
    onCapturedCallback = std::move(callback);
    return *this;
}

PreviewGenerator& PreviewGenerator::OnPreCaptured(std::function<void(engine::SceneObject*)> callback)
{
    onPreCaptureCallback = std::move(callback);
    return *this;
}

// Keeps the present timingCounter, which is 1 unless it was changed.
PreviewGenerator& PreviewGenerator::SetTiming(CaptureTiming timing)
{
    captureTiming = timing;
    return *this;
}

PreviewGenerator& PreviewGenerator::SetTiming(CaptureTiming timing, float counter)
{
    captureTiming = timing;
    timingCounter = counter;
    return *this;
}

bool PreviewGenerator::CanCreatePreview(const engine::SceneObject* obj)
{
    if (!engine::IsAlive(obj))
        return false;
    for (const engine::Renderer* r : obj->GetComponentsInChildren<engine::Renderer>(false))
        if (r->IsActiveAndEnabled())
            return true;
    return false;
}

engine::Vector2Int PreviewGenerator::GetImageSize(const engine::Bounds& bounds) const
{
    const engine::Vector3 s = bounds.Size();
    double w = 1, h = 1;
    switch (sizingType)
    {
    case ImageSizeType::PixelsPerUnit:
        // Rounded up so that no part of a pixel is lost: 2.1 units at 32 pixels per unit are 67.2,
        // giving 68.
        w = std::ceil(static_cast<double>(s.x) * pixelPerUnit);
        h = std::ceil(static_cast<double>(s.y) * pixelPerUnit);
        break;
    case ImageSizeType::Fit:
    case ImageSizeType::Fill:
    {
        // Bounds of 4 x 2 in 256 x 256 give the factors 64 and 128: Fit makes 256 x 128, Fill 512
        // x 256. A zero width makes `kx` infinite; Fit then uses `ky`, and Side raises the width
        // to 1.
        const double kx = static_cast<double>(width) / s.x, ky = static_cast<double>(height) / s.y;
        const double k = sizingType == ImageSizeType::Fit ? std::min(kx, ky) : std::max(kx, ky);
        w = std::ceil(k * s.x);
        h = std::ceil(k * s.y);
        break;
    }
    case ImageSizeType::Stretch:
        w = width;
        h = height;
        break;
    }
    int iw = Side(w), ih = Side(h);
    if (iw > MaxTextureSize || ih > MaxTextureSize)
    {
        // One factor for both sides keeps the proportions: 4096 x 1024 gives 0.5, hence 2048 x
        // 512.
        const double f =
            std::min(static_cast<double>(MaxTextureSize) / iw, static_cast<double>(MaxTextureSize) / ih);
        iw = Side(std::ceil(iw * f));
        ih = Side(std::ceil(ih * f));
    }
    return {iw, ih};
}

engine::Camera* PreviewGenerator::CreatePreviewCamera(const engine::Bounds& bounds) const
{
    engine::SceneObject* go = engine::SceneObject::Create("Preview generator camera");
    const engine::Vector3 e = bounds.extents;
    // Stands 2 units before the front face, and the far plane lies 2 units behind the back face. A
    // box of depth 1 spans distances 2 to 3, with the far plane at 5.
    go->GetTransform()->SetPosition(bounds.center - engine::Vector3(0.f, 0.f, e.z + 2.f));
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetName("Preview generator camera");
    cam->SetNearClipPlane(0.01f);
    cam->SetFarClipPlane(bounds.Size().z + 4.f);
    cam->SetOrthographic(true);
    // Takes half the view's height, which is what extents.y holds. The aspect follows the bounds,
    // not the image size, so a Stretch image of other proportions shows the object distorted.
    cam->SetOrthographicSize(e.y);
    // A flat box has no height to divide by.
    cam->SetAspect(e.y > 0.f ? e.x / e.y : 1.f);
    cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(transparentBackground ? engine::Color(0, 0, 0, 0) : solidBackgroundColor);
    cam->SetEnabled(false);
    return cam;
}

engine::Texture2D* PreviewGenerator::CreatePreview(engine::SceneObject* obj, bool clone)
{
    if (!CanCreatePreview(obj))
    {
        if (onCapturedCallback)
            onCapturedCallback(nullptr);
        return nullptr;
    }
    auto capture = std::make_shared<Capture>();
    capture->settings = *this;
    capture->original = obj;
    // Must be read before the move below; CleanUp restores it when the object was not cloned.
    capture->originalPosition = obj->GetTransform()->Position();
    capture->cloned = clone;
    engine::SceneObject* target = clone ? engine::Templates::Instantiate(*obj) : obj;
    if (!target)
    {
        if (onCapturedCallback)
            onCapturedCallback(nullptr);
        return nullptr;
    }
    capture->target = target;
    target->GetTransform()->SetPosition(previewPosition +
                                        latePreviewOffset * static_cast<float>(LatePreviewQueued));
    // Measured after the move, because the camera is placed from these bounds.
    const engine::Bounds bounds = ObjectUtils::GetRendererBounds(target);
    capture->size = GetImageSize(bounds);
    capture->camera = CreatePreviewCamera(bounds);
    // Raised after the position was computed, so a lone capture gets no offset. An exit added
    // below this line has to run CleanUp, or later previews stay shifted.
    LatePreviewQueued += 1;
    DummyBehaviour* dummy = DummyBehaviour::Create("Preview dummy");
    capture->dummy = dummy->GetSceneObject();
    if (captureTiming == CaptureTiming::Instant)
        return capture->Shoot();
    // An uncloned object remains at the preview position until the routine has taken its shot.
    dummy->StartRoutine(TimedCapture(capture));
    return nullptr;
}

} // namespace TamselExtra
