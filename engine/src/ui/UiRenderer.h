#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <vector>

namespace engine
{

class Canvas;
class Material;
class OverlayDrawList;
class Texture;

/// The interface's draw list as plain data: textured, coloured triangles in screen pixels (origin
/// bottom left, y up), batched by texture, material and clip, in draw order.
struct UiDrawList
{
    struct Batch
    {
        std::vector<Vector3> positions;
        std::vector<Color> colors;
        std::vector<Vector2> uvs;
        std::vector<int> indices;
        Texture* texture = nullptr;   // null: white
        Material* material = nullptr; // null: the interface default
        std::optional<Rect> clip;
    };
    std::vector<Batch> batches;
};

/// Turns canvases into a UiDrawList and hands it to the renderer's overlay (the one bridge between
/// the two).
class UiRenderer
{
  public:
    /// The draws of the canvases, given bottom first.
    static UiDrawList Build(const std::vector<Canvas*>& canvases);
    /// Queues a draw list on the renderer's overlay list.
    static void Submit(const UiDrawList& list, OverlayDrawList& overlay);
    /// Drops the pooled meshes (tests).
    static void Reset();
};

} // namespace engine
