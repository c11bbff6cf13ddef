/*
 * Gathers triangles as parallel position, colour and texture coordinate arrays plus an index list,
 * with quads built from the vertex and triangle calls.
 */
#include "engine/ui/UiMesh.h"

namespace engine
{

void UiMesh::Clear()
{
    positions.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
}

int UiMesh::AddVertex(Vector3 position, Color color, Vector2 uv)
{
    positions.push_back(position);
    colors.push_back(color);
    uvs.push_back(uv);
    return static_cast<int>(positions.size()) - 1;
}

void UiMesh::AddTriangle(int a, int b, int c)
{
    indices.insert(indices.end(), {a, b, c});
}

void UiMesh::AddQuad(const Rect& rect, Color color, const Rect& uv)
{
    // Corners run round the rectangle, lower left, upper left, upper right, lower right; cornerUvs
    // has to use the same order.
    const Vector3 corners[4] = {{rect.XMin(), rect.YMin(), 0.f},
                                {rect.XMin(), rect.YMax(), 0.f},
                                {rect.XMax(), rect.YMax(), 0.f},
                                {rect.XMax(), rect.YMin(), 0.f}};
    const Vector2 cornerUvs[4] = {
        {uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}};
    AddQuad(corners, color, cornerUvs);
}

void UiMesh::AddQuad(const Vector3 (&corners)[4], Color color, const Vector2 (&cornerUvs)[4])
{
    const int base = VertexCount();
    for (int i = 0; i < 4; ++i)
        AddVertex(corners[i], color, cornerUvs[i]);
    // Both triangles share the diagonal from corner 0 to corner 2, so corners must be given in
    // order around the outline.
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

} // namespace engine
