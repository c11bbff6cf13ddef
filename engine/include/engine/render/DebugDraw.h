#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine
{

/// Debug line drawing for tools and editor-style overlays. Lines are taken through the drawing matrix
/// into world space and recorded for the current frame only (a record in a later frame drops the
/// earlier frame's lines); nothing draws them into the game's image, so a release build shows none.
/// Main thread only.
class DebugDraw
{
  public:
    /// One recorded line in world space.
    struct Line
    {
        Vector3 from;
        Vector3 to;
        engine::Color color;
    };

    /// Colour of the next lines (white at start).
    static engine::Color Color();
    static void SetColor(const engine::Color& color);
    /// Matrix the points of the next lines are taken through (identity at start).
    static const Matrix4x4& Matrix();
    static void SetMatrix(const Matrix4x4& matrix);

    /// A line from `from` to `to`.
    static void DrawLine(const Vector3& from, const Vector3& to);
    /// The twelve edges of an axis-aligned box (in the drawing matrix's space).
    static void DrawWireCube(const Vector3& center, const Vector3& size);
    /// A view frustum from the origin looking down +z: the near rectangle at `minRange`, the far one at
    /// `maxRange`, with a vertical field of view in degrees and a width / height aspect; twelve edges.
    static void DrawFrustum(const Vector3& center, float fieldOfView, float maxRange, float minRange,
                            float aspect);

    /// The lines recorded in the current frame, in order.
    static std::vector<Line> Lines();
    /// Drops every line and puts colour and matrix back (tests).
    static void Reset();
};

} // namespace engine
