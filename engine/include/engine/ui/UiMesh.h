#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine
{

/// The geometry a graphic draws: vertices in the graphic's local space (canvas units), a colour and a
/// texture coordinate each, and triangles (three indices each, any winding).
struct UiMesh
{
    /// Positions in the graphic's local space.
    std::vector<Vector3> positions;
    /// Colours, one per position.
    std::vector<Color> colors;
    /// Texture coordinates, one per position.
    std::vector<Vector2> uvs;
    /// Triangle indices into the vertices.
    std::vector<int> indices;

    /// Removes everything.
    void Clear();
    /// Adds a vertex; returns its index.
    int AddVertex(Vector3 position, Color color, Vector2 uv);
    /// Adds a triangle of existing vertices.
    void AddTriangle(int a, int b, int c);
    /// Adds an axis-aligned quad over `rect` reading `uv`.
    void AddQuad(const Rect& rect, Color color, const Rect& uv);
    /// Adds a quad of four corners (bottom-left, top-left, top-right, bottom-right) with their uvs.
    void AddQuad(const Vector3 (&corners)[4], Color color, const Vector2 (&cornerUvs)[4]);
    /// Number of vertices.
    int VertexCount() const { return static_cast<int>(positions.size()); }
};

} // namespace engine
