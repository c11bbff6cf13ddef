#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

#include <functional>

namespace engine
{
class Camera;
class SceneObject;
class Texture2D;
} // namespace engine

namespace TamselExtra
{

/// Photographs a scene object with a temporary orthographic camera into a new texture, at once or after
/// a chosen wait, telling the object's IPreviewComponent components before and after the shot.
class PreviewGenerator
{
  public:
    enum class ImageSizeType
    {
        PixelsPerUnit = 0,
        Fit = 1,
        Fill = 2,
        Stretch = 3
    };
    enum class CaptureTiming
    {
        Instant = 0,
        EndOfFrame = 1,
        NextFrame = 2,
        NextSecond = 3,
        NextSecondRealtime = 4
    };

    static constexpr int MaxTextureSize = 2048;
    /// An instance with the default values.
    static const PreviewGenerator Default;
    /// Captures started and not yet finished (shared by every generator).
    static int LatePreviewQueued;

    engine::Vector3 previewPosition{9999.f, 9999.f, -9999.f};
    engine::Vector3 latePreviewOffset{100.f, 100.f, 0.f};
    bool transparentBackground = true;
    engine::Color solidBackgroundColor{0.3f, 0.3f, 0.3f, 1.f};
    engine::FilterMode imageFilterMode = engine::FilterMode::Point;
    ImageSizeType sizingType = ImageSizeType::PixelsPerUnit;
    int pixelPerUnit = 32;
    int width = 256;
    int height = 256;
    CaptureTiming captureTiming = CaptureTiming::Instant;
    float timingCounter = 1.f;
    std::function<void(engine::Texture2D*)> onCapturedCallback;
    std::function<void(engine::SceneObject*)> onPreCaptureCallback;

    /// A new generator with every field copied, callbacks included.
    PreviewGenerator Copy() const { return *this; }
    PreviewGenerator& OnCaptured(std::function<void(engine::Texture2D*)> callback);
    PreviewGenerator& OnPreCaptured(std::function<void(engine::SceneObject*)> callback);
    PreviewGenerator& SetTiming(CaptureTiming timing);
    PreviewGenerator& SetTiming(CaptureTiming timing, float counter);

    /// The object exists and an enabled renderer on it or below it is active.
    static bool CanCreatePreview(const engine::SceneObject* obj);
    /// The image size for bounds of that size, at least 1 x 1 and at most 2048 on its longer side.
    engine::Vector2Int GetImageSize(const engine::Bounds& bounds) const;
    /// A new, disabled orthographic camera framing the bounds from the front (towards +z).
    engine::Camera* CreatePreviewCamera(const engine::Bounds& bounds) const;
    /// Photographs obj (or, with clone, a copy of it). Instant: returns the texture (also handed to
    /// onCapturedCallback). Timed: returns null and hands the texture to the callback later. Null (and
    /// the callback with null) when no preview can be made.
    engine::Texture2D* CreatePreview(engine::SceneObject* obj, bool clone = false);
};

} // namespace TamselExtra
