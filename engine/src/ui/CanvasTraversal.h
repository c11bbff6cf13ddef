#pragma once

#include "engine/math/Rect.h"

#include <optional>
#include <vector>

namespace engine
{

class Canvas;
class Graphic;

/// The graphics of one root canvas in draw order (parents before children, siblings in order), with
/// what the hierarchy above each adds: the clip of enclosing scroll views (screen pixels), the
/// combined group alpha and whether groups let the pointer hit it.
class CanvasTraversal
{
  public:
    struct Item
    {
        Graphic* graphic = nullptr;
        std::optional<Rect> clip;
        float alpha = 1.f;
        bool blocksRaycasts = true;
    };

    /// Every enabled graphic on an active object under the canvas.
    static std::vector<Item> Collect(Canvas& root);
};

} // namespace engine
